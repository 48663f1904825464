#pragma once
// Windows and their controls as the program's windows see them: named members
// whose events run synchronously, nested inside whatever statement caused
// them. Setting a value by program raises the same event a user would:
//   - a text box's text set by program raises TextChanged inside the
//     statement, every time (as the system's edit control does for WM_SETTEXT);
//   - a check box set to the other state raises Toggled, a combo box given
//     another selection raises SelectionChanged, inside the statement; the
//     same value raises nothing.
// Places and sizes are in pixels at 96 dots per inch; the backend scales them
// for the screen's DPI.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace bv::platform {

// A length in pixels at 96 DPI. Fractions are kept: a layout's figure may
// fall between pixels, and rounding it before scaling would move it a pixel
// at another DPI.
using Dip = double;

struct Placement {
  Dip left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Placement& a, const Placement& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  }
};

// A COLORREF (0x00BBGGRR), or 0x80000000 plus a system colour index.
using Color = std::uint32_t;
constexpr Color kSysWindowBackground = 0x80000005;
constexpr Color kSysWindowText = 0x80000008;
constexpr Color kSysButtonFace = 0x8000000F;

struct Font {
  std::u16string name = u"宋体";
  double points = 9;
  bool bold = false, italic = false, underline = false;
  int charset = 134;
  friend bool operator==(const Font& a, const Font& b) {
    return a.name == b.name && a.points == b.points && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.charset == b.charset;
  }
  friend bool operator!=(const Font& a, const Font& b) { return !(a == b); }
};

// The mouse cursor over a control.
enum class MousePointer { Default, Hand };

// Shift state of key and mouse events.
namespace shift {
constexpr std::int16_t kShift = 1, kCtrl = 2, kAlt = 4;
}

// A control raises only the events of its kind; the rest stay unset.
struct ControlEvents {
  // A button or a label: pressed and released by the user.
  std::function<void()> Clicked;
  // A text box: its text changed, by the user or the program.
  std::function<void()> TextChanged;
  // A check box: ticked or unticked, by the user or the program.
  std::function<void(bool checked)> Toggled;
  // A combo box: another entry selected (or none), by the user or the program.
  std::function<void()> SelectionChanged;
  // The user asks for the control's context menu (right button, the menu key
  // or Shift+F10); with a handler set, the control shows none of its own.
  std::function<void()> ContextMenu;
  // A key goes down or up in a text box with the focus, with the shift::
  // state at that moment. A handler that sets the key code to 0 swallows it.
  std::function<void(std::int16_t& keyCode, std::int16_t& shift)> KeyDown, KeyUp;
};

// Runs a handler if one is set. The copy keeps the handler alive even if it
// replaces itself while it runs.
template <typename Handler, typename... Args>
void Raise(const Handler& handler, Args&... args) {
  if (!handler) return;
  Handler keep = handler;
  keep(args...);
}

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlEvents on;

  virtual WindowId id() const = 0;
  // The text of a text box or combo box, the caption of anything else.
  virtual std::u16string Text() const = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual Placement placement() const = 0;
  virtual void Move(const Placement& where) = 0;
  virtual Color BackColor() const = 0;
  virtual void SetBackColor(Color color) = 0;
  virtual Color ForeColor() const = 0;
  virtual void SetForeColor(Color color) = 0;
  virtual Font font() const = 0;
  virtual void SetFont(const Font& font) = 0;
  virtual std::u16string ToolTipText() const = 0;
  virtual void SetToolTipText(const std::u16string& text) = 0;
  virtual void SetFocus() = 0;
  virtual MousePointer mousePointer() const { return MousePointer::Default; }
  virtual void SetMousePointer(MousePointer) {}

 protected:
  Control() = default;
};

enum class Alignment { Left, Center, Right };

// The border around a text box: none, a plain line, or sunken (the default).
enum class TextBoxFrame { None, Line, Sunken };

class TextBox : public Control {
 public:
  virtual bool Locked() const = 0;  // the user cannot edit the text
  virtual void SetLocked(bool locked) = 0;
  virtual int SelStart() const = 0;
  virtual void SetSelStart(int position) = 0;
  virtual TextBoxFrame Frame() const = 0;
  virtual void SetFrame(TextBoxFrame frame) = 0;
  // While off, the text box shows no context menu, by mouse or keyboard.
  virtual void SetContextMenuAllowed(bool allowed) = 0;
};

class CheckBox : public Control {
 public:
  bool Checked() const { return StoredCheck(); }
  // The other state raises Toggled, as the player's own click does.
  void SetChecked(bool checked) {
    if (checked == StoredCheck()) return;
    StoreCheck(checked);
    Raise(on.Toggled, checked);
  }
  // For the box's owner, whose own handling has done what Toggled would start.
  void SetCheckedQuietly(bool checked) { StoreCheck(checked); }

 protected:
  virtual bool StoredCheck() const = 0;
  virtual void StoreCheck(bool checked) = 0;
};

// A drop-down list whose text is its selected entry.
class ComboBox : public Control {
 public:
  virtual void AddItem(const std::u16string& item) = 0;
  virtual void Clear() = 0;  // raises nothing
  virtual int ItemCount() const = 0;
  virtual std::u16string Item(int index) const = 0;
  // Replaces an entry's text or takes the entry out; both raise nothing. The
  // selection stays on a replaced entry and goes with a removed one.
  virtual void SetItem(int index, const std::u16string& item) = 0;
  virtual void RemoveItem(int index) = 0;
  int Selected() const { return StoredIndex(); }  // -1: nothing selected
  // Another entry (or -1, none) raises SelectionChanged, as the player's own choice does.
  void Select(int index) {
    if (index == StoredIndex()) return;
    StoreIndex(index);
    Raise(on.SelectionChanged);
  }

 protected:
  virtual int StoredIndex() const = 0;
  virtual void StoreIndex(int index) = 0;
};

class Button : public Control {};

class Label : public Control {};

// A straight line drawn in its container, by its end points.
class Line : public Control {
 public:
  struct Ends {
    Dip x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  virtual Ends ends() const = 0;
  virtual void SetEnds(const Ends& ends) = 0;
  virtual int BorderWidth() const = 0;  // the screen's pixels, at any DPI
};

struct TextBoxOptions {
  Alignment alignment = Alignment::Left;
  bool locked = false;
  // Wrapped lines with a vertical scroll bar; lines are separated by CR LF,
  // and a tab moves on to the next multiple of kTabStopChars characters.
  bool multiLine = false;
  // Off: typed characters never reach the box (no text, no beep, no Ctrl+C);
  // key down and up still do.
  bool takesCharacters = true;
};
constexpr int kTabStopChars = 22;

struct LineOptions {
  Color color = 0;
  int widthPixels = 1;  // the screen's pixels, not scaled
};

class Panel;

// Something that holds controls: a window, or a panel inside one.
class Container {
 public:
  virtual ~Container() = default;
  virtual std::unique_ptr<TextBox> AddTextBox(const Placement& where, const TextBoxOptions& options) = 0;
  virtual std::unique_ptr<CheckBox> AddCheckBox(const Placement& where, const std::u16string& caption) = 0;
  virtual std::unique_ptr<ComboBox> AddComboBox(const Placement& where) = 0;
  virtual std::unique_ptr<Button> AddButton(const Placement& where, const std::u16string& caption) = 0;
  virtual std::unique_ptr<Label> AddLabel(const Placement& where, const std::u16string& caption,
                                          Alignment alignment) = 0;
  virtual std::unique_ptr<Line> AddLine(const Line::Ends& ends, const LineOptions& options) = 0;
  virtual std::unique_ptr<Panel> AddPanel(const Placement& where) = 0;
  // The size of the area inside, where controls are placed.
  virtual Dip InnerWidth() const = 0;
  virtual Dip InnerHeight() const = 0;
};

// A borderless panel; it clips the controls it holds.
class Panel : public Control, public Container {};

// An entry of a pop-up menu: its caption and what choosing it does. A
// disabled entry is shown greyed and cannot be chosen; a checked one shows a
// tick, or a dot when it is one choice of several (radio).
class MenuItem {
 public:
  explicit MenuItem(std::u16string caption) : caption_(std::move(caption)) {}
  std::function<void()> Chosen;
  const std::u16string& Caption() const { return caption_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool Radio() const { return radio_; }
  void SetRadio(bool radio) { radio_ = radio; }

 private:
  std::u16string caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool radio_ = false;
};

class Menu {
 public:
  virtual ~Menu() = default;
  virtual MenuItem& AddItem(const std::u16string& caption) = 0;
  // An entry that opens a menu of its own, filled through the result, which
  // lives as long as this menu holds it.
  virtual Menu& AddSubmenu(const std::u16string& caption) = 0;
  // Takes every entry out, submenus with their entries. Also while the menu
  // shows (a hotkey handled inside its loop may change what it lists): an
  // entry taken out does nothing when chosen.
  virtual void Clear() = 0;
};

enum class WindowState { Normal, Minimized };

struct WindowEvents {
  // Raised whenever the window is asked to close; setting cancel keeps it.
  std::function<void(bool& cancel)> QueryUnload;
  // After a close that was not cancelled, before the controls go.
  std::function<void()> Unload;
  // The user's session is about to end (log-off, shutdown); setting cancel
  // asks the system to keep it.
  std::function<void(bool& cancel)> QueryEndSession;
  // The answer of all programs: ending true, the process is ended soon after
  // this returns; false, the session goes on.
  std::function<void(bool ending)> EndSession;
};

class Window : public Container {
 public:
  WindowEvents on;
  virtual WindowId id() const = 0;
  virtual std::u16string Caption() const = 0;
  virtual bool Visible() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Minimized to the taskbar or not; a hidden window keeps its state.
  virtual WindowState State() const = 0;
  virtual void SetState(WindowState state) = 0;
  // Brings a shown window to the front with the keyboard focus.
  virtual void Activate() = 0;
  // Raises QueryUnload and, unless cancelled, Unload, then hides the window;
  // true when closed. The close box and the program take this same path.
  bool Close() {
    bool cancel = false;
    Raise(on.QueryUnload, cancel);
    if (cancel) return false;
    Raise(on.Unload);
    Hide();
    return true;
  }
  // Runs the task on the window's thread once the messages already waiting
  // have been handled and what is shown has been painted; tasks run in the
  // order posted, and a window that goes first takes its tasks with it.
  virtual void Post(std::function<void()> task) = 0;
  virtual std::unique_ptr<Menu> CreatePopupMenu() = 0;
  // Shows the menu at the mouse and runs the chosen entry's handler before returning.
  virtual void PopupMenu(Menu& menu) = 0;
  // While the end of the session waits for this window, the system shows the
  // reason beside it; empty: none.
  virtual void SetSessionEndBlockReason(const std::u16string& reason) = 0;
};

struct WindowOptions {
  std::u16string caption;
  Dip clientWidth = 0, clientHeight = 0;
  Color backColor = kSysButtonFace;
  bool centred = true;
  // A fixed tool window: thin title bar with a close box only, no taskbar button.
  bool toolWindow = false;
};

// Creates windows and runs the user-interface thread's message loop.
class Ui {
 public:
  virtual ~Ui() = default;
  virtual std::unique_ptr<Window> CreateTopWindow(const WindowOptions& options) = 0;
  // Returns when Quit is called.
  virtual void RunMessageLoop() = 0;
  virtual void Quit() = 0;
};

}  // namespace bv::platform
