#pragma once
// Labels and lines without a window of their own. The panel that holds them
// draws them in its paint, exactly as a static control draws itself (same
// font, colours and text layout), and hit-tests the mouse for them: a label
// is clicked and shows its mouse pointer through the panel. Only what takes
// the focus or input keeps a window.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/gdi_objects.h"

namespace bv::platform::win32 {

class DrawnControl;

// What one panel draws for its labels and lines, in the order they were
// added (the first on top, as sibling windows stack).
class DrawnControls {
 public:
  explicit DrawnControls(HWND panel) : panel_(panel) {}
  HWND panel() const { return panel_; }

  void Add(DrawnControl* control) { controls_.push_back(control); }
  void Remove(DrawnControl* control);

  // Draws every shown control that meets the area (pixels of the panel).
  void Paint(HDC dc, const RECT& area) const;
  // The shown, enabled control under the point, or null.
  DrawnControl* At(POINT point) const;

  // The panel's mouse messages; true when a control took the message.
  bool ButtonDown(LPARAM lp);
  bool ButtonUp(LPARAM lp);
  // The panel's WM_SETCURSOR over its own client area; true when set.
  bool SetCursor() const;

 private:
  HWND panel_;
  std::vector<DrawnControl*> controls_;
  DrawnControl* pressed_ = nullptr;
};

class DrawnControl {
 public:
  virtual ~DrawnControl() = default;
  virtual RECT Bounds() const = 0;  // pixels of the panel
  virtual bool Shown() const = 0;
  virtual bool TakesMouse() const = 0;
  virtual void Paint(HDC dc) const = 0;
  virtual MousePointer Pointer() const = 0;
  virtual void Clicked() = 0;
};

// A static control's drawing (SS_LEFT, SS_CENTER or SS_RIGHT, with
// SS_NOTIFY) in a panel.
class DrawnLabel final : public Label, public DrawnControl {
 public:
  DrawnLabel(std::shared_ptr<DrawnControls> host, const Placement& where, const std::u16string& caption,
             Alignment alignment);
  ~DrawnLabel() override;
  DrawnLabel(const DrawnLabel&) = delete;
  DrawnLabel& operator=(const DrawnLabel&) = delete;

  // No window of its own.
  WindowId id() const override { return kNoWindow; }
  std::u16string Text() const override { return text_; }
  void SetText(const std::u16string& text) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  Placement placement() const override { return where_; }
  void Move(const Placement& where) override;
  Color BackColor() const override { return back_; }
  void SetBackColor(Color color) override;
  Color ForeColor() const override { return fore_; }
  void SetForeColor(Color color) override;
  Font font() const override { return font_; }
  void SetFont(const Font& font) override;
  std::u16string ToolTipText() const override { return tip_; }
  void SetToolTipText(const std::u16string& text) override { tip_ = text; }
  void SetFocus() override {}
  MousePointer mousePointer() const override { return pointer_; }
  void SetMousePointer(MousePointer pointer) override { pointer_ = pointer; }

  RECT Bounds() const override;
  bool Shown() const override { return visible_; }
  bool TakesMouse() const override { return visible_ && enabled_; }
  void Paint(HDC dc) const override;
  MousePointer Pointer() const override { return pointer_; }
  void Clicked() override { Raise(on.Clicked); }

 private:
  void Redraw() const;

  std::weak_ptr<DrawnControls> host_;
  Placement where_;
  std::u16string text_;
  UINT format_;
  bool enabled_ = true, visible_ = true;
  Color back_ = kSysWindowBackground, fore_ = kSysWindowText;
  Font font_;
  UniqueFont hfont_;
  std::u16string tip_;
  MousePointer pointer_ = MousePointer::Default;
};

// A horizontal or vertical line: a strip of its colour, its width in pixels
// across.
class DrawnLine final : public Line, public DrawnControl {
 public:
  DrawnLine(std::shared_ptr<DrawnControls> host, const Ends& ends, const LineOptions& options);
  ~DrawnLine() override;
  DrawnLine(const DrawnLine&) = delete;
  DrawnLine& operator=(const DrawnLine&) = delete;

  Ends ends() const override { return ends_; }
  void SetEnds(const Ends& ends) override;
  int BorderWidth() const override { return width_; }

  WindowId id() const override { return kNoWindow; }
  std::u16string Text() const override { return {}; }
  void SetText(const std::u16string&) override {}
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  Placement placement() const override;
  void Move(const Placement& where) override;
  // Drawn in its back colour, as a static control without text.
  Color BackColor() const override { return back_; }
  void SetBackColor(Color color) override;
  Color ForeColor() const override { return fore_; }
  void SetForeColor(Color color) override { fore_ = color; }
  Font font() const override { return {}; }
  void SetFont(const Font&) override {}
  std::u16string ToolTipText() const override { return {}; }
  void SetToolTipText(const std::u16string&) override {}
  void SetFocus() override {}

  RECT Bounds() const override;
  bool Shown() const override { return visible_; }
  bool TakesMouse() const override { return false; }
  void Paint(HDC dc) const override;
  MousePointer Pointer() const override { return MousePointer::Default; }
  void Clicked() override {}

 private:
  void Redraw() const;

  std::weak_ptr<DrawnControls> host_;
  Ends ends_;
  Placement where_;
  int width_;
  Color back_, fore_;
  bool visible_ = true;
};

}  // namespace bv::platform::win32
