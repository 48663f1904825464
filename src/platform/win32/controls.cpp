#include "platform/win32/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/win32/drawn_controls.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/handles.h"
#include "platform/win32/ui.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_hook.h"

namespace bv::platform::win32 {
namespace {

std::u16string WindowText(HWND window) {
  int length = ::GetWindowTextLengthW(window);
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  int copied = ::GetWindowTextW(window, buffer.data(), length + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(std::max(copied, 0)));
}

std::int16_t ShiftState() {
  std::int16_t state = 0;
  if (::GetKeyState(VK_SHIFT) < 0) state |= shift::kShift;
  if (::GetKeyState(VK_CONTROL) < 0) state |= shift::kCtrl;
  if (::GetKeyState(VK_MENU) < 0) state |= shift::kAlt;
  return state;
}

// What every control window does, whatever its kind.
class Win32ControlBase : public WindowListener {
 public:
  virtual void Notified(WORD code) = 0;
  virtual HBRUSH Colours(HDC dc) = 0;
};

// Which of our controls a notification or colour request is about; nullptr
// for another window (a web page's host).
Win32ControlBase* ControlOf(HWND window) { return dynamic_cast<Win32ControlBase*>(WindowHook::ListenerOf(window)); }

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_COMMAND:
      if (Win32ControlBase* control = ControlOf(reinterpret_cast<HWND>(lp))) {
        control->Notified(HIWORD(wp));
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (Win32ControlBase* control = ControlOf(reinterpret_cast<HWND>(lp))) {
        if (HBRUSH brush = control->Colours(reinterpret_cast<HDC>(wp))) return reinterpret_cast<LRESULT>(brush);
      }
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wp, lp);
}

template <class Base>
class Win32Control : public Base, public Win32ControlBase {
 public:
  // `dropDownPixels`: the room below a combo box's field for its open list,
  // part of the window's height.
  Win32Control(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle, const Placement& where,
               const std::u16string& text, int dropDownPixels = 0)
      : where_(where), dropDownPixels_(dropDownPixels) {
    window_ = ::CreateWindowExW(exStyle, windowClass, Wide(text), WS_CHILD | WS_VISIBLE | style,
                                ToScreenPixels(where.left), ToScreenPixels(where.top), ToScreenPixels(where.width),
                                WindowHeight(where.height), parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // Without a window (the system out of window handles) the control stays
    // inert: every call on it does nothing.
    if (window_ == nullptr) return;
    hook_.emplace(window_, *this);
    SetFont(Font{});
  }
  ~Win32Control() override {
    if (window_ == nullptr) return;
    tooltip_.reset();
    hook_.reset();
    ::DestroyWindow(window_);
  }

  HWND hwnd() const { return window_; }
  WindowId id() const override { return reinterpret_cast<WindowId>(window_); }
  std::u16string Text() const override { return WindowText(window_); }
  void SetText(const std::u16string& text) override { ::SetWindowTextW(window_, Wide(text)); }
  bool Enabled() const override { return ::IsWindowEnabled(window_) != FALSE; }
  void SetEnabled(bool enabled) override { ::EnableWindow(window_, enabled ? TRUE : FALSE); }
  bool Visible() const override { return (::GetWindowLongW(window_, GWL_STYLE) & WS_VISIBLE) != 0; }
  void SetVisible(bool visible) override { ::ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE); }
  Placement placement() const override { return where_; }
  void Move(const Placement& where) override {
    where_ = where;
    ::MoveWindow(window_, ToScreenPixels(where.left), ToScreenPixels(where.top), ToScreenPixels(where.width),
                 WindowHeight(where.height), TRUE);
  }
  Color BackColor() const override { return back_; }
  void SetBackColor(Color color) override {
    back_ = color;
    brush_.reset();
    ::InvalidateRect(window_, nullptr, TRUE);
  }
  Color ForeColor() const override { return fore_; }
  void SetForeColor(Color color) override {
    fore_ = color;
    ::InvalidateRect(window_, nullptr, TRUE);
  }
  Font font() const override { return font_; }
  void SetFont(const Font& font) override {
    font_ = font;
    UniqueFont created = CreateControlFont(font);
    // A window not on screen yet is painted whole when it shows: no redraw now.
    ::SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), ::IsWindowVisible(window_));
    hfont_ = std::move(created);
  }
  std::u16string ToolTipText() const override { return tip_; }
  // The tip's window is made when the mouse first comes over the control:
  // most tips are never shown, and every window made at start delays the
  // first paint.
  void SetToolTipText(const std::u16string& text) override {
    tip_ = text;
    tooltip_.reset();
  }
  void SetFocus() override { ::SetFocus(window_); }
  MousePointer mousePointer() const override { return pointer_; }
  void SetMousePointer(MousePointer pointer) override { pointer_ = pointer; }

  void Notified(WORD) override {}
  HBRUSH Colours(HDC dc) override {
    ::SetTextColor(dc, ToColorRef(fore_));
    ::SetBkColor(dc, ToColorRef(back_));
    if (!brush_) brush_.reset(::CreateSolidBrush(ToColorRef(back_)));
    return brush_.get();
  }

  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (IsMouseMessage(message) && !tip_.empty()) {
      if (!tooltip_) MakeToolTip();
      MSG relayed{window, message, wp, lp, 0, {}};
      ::SendMessageW(tooltip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_KEYUP:
      case WM_SYSKEYUP: {
        // A handler that sets the key to 0 swallows it.
        std::int16_t key = static_cast<std::int16_t>(wp), state = ShiftState();
        bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        Raise(down ? this->on.KeyDown : this->on.KeyUp, key, state);
        if (key == 0) return 0;
        break;
      }
      case WM_CHAR:
        if (!takesCharacters_) return 0;
        break;
      case WM_CONTEXTMENU:
        if (!contextMenu_) return 0;
        if (this->on.ContextMenu) {
          Raise(this->on.ContextMenu);
          return 0;
        }
        break;
      case WM_SETCURSOR:
        if (pointer_ == MousePointer::Hand && LOWORD(lp) == HTCLIENT) {
          ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
        break;
      default:
        break;
    }
    return hook.PassOn(window, message, wp, lp);
  }
  // The parent went first: the window is gone.
  void OnWindowGone() override {
    hook_.reset();
    window_ = nullptr;
  }

 protected:
  int WindowHeight(Dip height) const { return ToScreenPixels(height) + dropDownPixels_; }
  void SendNoNotify(UINT message, WPARAM wp, LPARAM lp) const { ::SendMessageW(window_, message, wp, lp); }

  HWND window_ = nullptr;
  bool contextMenu_ = true;
  bool takesCharacters_ = true;

 private:
  void MakeToolTip() {
    tooltip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                     window_, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;  // the control relays its mouse messages
    tool.hwnd = ::GetParent(window_);
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = const_cast<wchar_t*>(Wide(tip_));
    ::SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  static bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

  Placement where_;
  int dropDownPixels_;
  std::optional<WindowHook> hook_;
  Color back_ = kSysWindowBackground, fore_ = kSysWindowText;
  Font font_;
  MousePointer pointer_ = MousePointer::Default;
  UniqueBrush brush_;
  UniqueFont hfont_;
  std::u16string tip_;
  UniqueWindow tooltip_;
};

class Win32TextBox final : public Win32Control<TextBox> {
 public:
  Win32TextBox(HWND parent, const Placement& where, const TextBoxOptions& options)
      : Win32Control(parent, L"EDIT", Style(options), WS_EX_CLIENTEDGE, where, u"") {
    takesCharacters_ = options.takesCharacters;
    if (options.multiLine) {
      int every = kTabStopChars * 4;  // dialog units: four to an average character
      SendNoNotify(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&every));
    }
  }

  bool Locked() const override { return (::GetWindowLongW(window_, GWL_STYLE) & ES_READONLY) != 0; }
  void SetLocked(bool locked) override { SendNoNotify(EM_SETREADONLY, locked ? TRUE : FALSE, 0); }
  int SelStart() const override {
    DWORD start = 0;
    ::SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
  }
  void SetSelStart(int position) override { SendNoNotify(EM_SETSEL, static_cast<WPARAM>(position), position); }
  TextBoxFrame Frame() const override { return frame_; }
  void SetFrame(TextBoxFrame frame) override {
    frame_ = frame;
    ApplyFrame();
  }
  void SetContextMenuAllowed(bool allowed) override { contextMenu_ = allowed; }
  void Notified(WORD code) override {
    if (code == EN_CHANGE) Raise(on.TextChanged);
  }

 private:
  static DWORD Style(const TextBoxOptions& options) {
    DWORD style = WS_TABSTOP;
    style |= options.multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL) : ES_AUTOHSCROLL;
    if (options.locked) style |= ES_READONLY;
    if (options.alignment == Alignment::Center) style |= ES_CENTER;
    if (options.alignment == Alignment::Right) style |= ES_RIGHT;
    return style;
  }
  void ApplyFrame() {
    LONG style = ::GetWindowLongW(window_, GWL_STYLE) & ~WS_BORDER;
    LONG ex = ::GetWindowLongW(window_, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE;
    if (frame_ == TextBoxFrame::Sunken) ex |= WS_EX_CLIENTEDGE;
    if (frame_ == TextBoxFrame::Line) style |= WS_BORDER;
    // Recomputing the frame sends the box a round of messages: only for a real change.
    if (style == ::GetWindowLongW(window_, GWL_STYLE) && ex == ::GetWindowLongW(window_, GWL_EXSTYLE)) return;
    ::SetWindowLongW(window_, GWL_STYLE, style);
    ::SetWindowLongW(window_, GWL_EXSTYLE, ex);
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }

  TextBoxFrame frame_ = TextBoxFrame::Sunken;
};

class Win32CheckBox final : public Win32Control<CheckBox> {
 public:
  Win32CheckBox(HWND parent, const Placement& where, const std::u16string& caption)
      : Win32Control(parent, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, where, caption) {}
  void Notified(WORD code) override {
    if (code != BN_CLICKED) return;
    bool checked = StoredCheck();
    Raise(on.Toggled, checked);
  }

 protected:
  bool StoredCheck() const override { return ::SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void StoreCheck(bool checked) override { SendNoNotify(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
};

class Win32ComboBox final : public Win32Control<ComboBox> {
 public:
  explicit Win32ComboBox(HWND parent, const Placement& where)
      : Win32Control(parent, L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, where, u"", kListPixels) {
    FitSelectionField(ToScreenPixels(where.height));
  }
  std::u16string Text() const override { return Item(Selected()); }
  void SetText(const std::u16string&) override {}
  void AddItem(const std::u16string& item) override {
    SendNoNotify(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
  }
  void SetItem(int index, const std::u16string& item) override {
    if (index < 0 || index >= ItemCount()) return;
    const int selected = Selected();
    SendNoNotify(CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendNoNotify(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(Wide(item)));
    if (selected == index) StoreIndex(index);
  }
  void RemoveItem(int index) override {
    if (index >= 0 && index < ItemCount()) SendNoNotify(CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  }
  void Clear() override { SendNoNotify(CB_RESETCONTENT, 0, 0); }
  static constexpr int kListPixels = 200;
  int ItemCount() const override { return static_cast<int>(::SendMessageW(window_, CB_GETCOUNT, 0, 0)); }
  std::u16string Item(int index) const override {
    if (index < 0 || index >= ItemCount()) return u"";
    auto length = ::SendMessageW(window_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(window_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.c_str()));
  }
  void Notified(WORD code) override {
    if (code == CBN_SELCHANGE) Raise(on.SelectionChanged);
  }

 protected:
  int StoredIndex() const override { return static_cast<int>(::SendMessageW(window_, CB_GETCURSEL, 0, 0)); }
  void StoreIndex(int index) override { SendNoNotify(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

 private:
  // The list sizes its closed field by its font; the layout gives that height.
  // The frame around the field differs between systems and themes: measure
  // again after each change.
  void FitSelectionField(int pixels) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      RECT r;
      ::GetWindowRect(window_, &r);
      int off = pixels - (r.bottom - r.top);
      auto item = static_cast<int>(::SendMessageW(window_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
      if (off == 0 || item <= 0 || item + off <= 0) return;
      SendNoNotify(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + off);
    }
  }
};

class Win32Button final : public Win32Control<Button> {
 public:
  Win32Button(HWND parent, const Placement& where, const std::u16string& caption)
      : Win32Control(parent, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, where, caption) {}
  void Notified(WORD code) override {
    if (code == BN_CLICKED) Raise(on.Clicked);
  }
};

class Win32Panel final : public Win32Control<Panel> {
 public:
  Win32Panel(HWND parent, const Placement& where)
      : Win32Control(parent, kPanelClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, where, u""),
        drawn_(std::make_shared<DrawnControls>(window_)) {}

  std::unique_ptr<TextBox> AddTextBox(const Placement& w, const TextBoxOptions& o) override {
    return std::make_unique<Win32TextBox>(window_, w, o);
  }
  std::unique_ptr<CheckBox> AddCheckBox(const Placement& w, const std::u16string& c) override {
    return std::make_unique<Win32CheckBox>(window_, w, c);
  }
  std::unique_ptr<ComboBox> AddComboBox(const Placement& w) override { return std::make_unique<Win32ComboBox>(window_, w); }
  std::unique_ptr<Button> AddButton(const Placement& w, const std::u16string& c) override {
    return std::make_unique<Win32Button>(window_, w, c);
  }
  // Labels and lines are drawn by the panel: no window each.
  std::unique_ptr<Label> AddLabel(const Placement& w, const std::u16string& c, Alignment a) override {
    return std::make_unique<DrawnLabel>(drawn_, w, c, a);
  }
  std::unique_ptr<Line> AddLine(const Line::Ends& e, const LineOptions& o) override {
    return std::make_unique<DrawnLine>(drawn_, e, o);
  }
  std::unique_ptr<Panel> AddPanel(const Placement& w) override {
    return std::make_unique<Win32Panel>(window_, w);
  }
  Dip InnerWidth() const override { return placement().width; }
  Dip InnerHeight() const override { return placement().height; }

  // A press on a drawn label is the label's, not the panel's. A label's
  // Clicked may end the panel: nothing of it is touched after.
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    switch (message) {
      case WM_ERASEBKGND: {
        RECT r;
        ::GetClientRect(window, &r);
        ::FillRect(reinterpret_cast<HDC>(wp), &r, Colours(reinterpret_cast<HDC>(wp)));
        return 1;
      }
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        drawn_->Paint(dc, paint.rcPaint);
        ::EndPaint(window, &paint);
        return 0;
      }
      case WM_LBUTTONDOWN:
        if (drawn_->ButtonDown(lp)) return 0;
        break;
      case WM_LBUTTONUP:
        if (auto drawn = drawn_; drawn->ButtonUp(lp)) return 0;
        break;
      case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wp) == window && LOWORD(lp) == HTCLIENT && drawn_->SetCursor()) return TRUE;
        break;
      default:
        break;
    }
    return Win32Control::OnMessage(hook, window, message, wp, lp);
  }

 private:
  std::shared_ptr<DrawnControls> drawn_;
};

}  // namespace

void RegisterPanelClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), kPanelClass, &wc)) return;
  // The second press of a double click comes as WM_LBUTTONDBLCLK, which no
  // label takes: a link double-clicked opens once.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PanelProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPanelClass;
  ::RegisterClassExW(&wc);
}

std::unique_ptr<Panel> CreatePanel(HWND parent, const Placement& where) {
  return std::make_unique<Win32Panel>(parent, where);
}

}  // namespace bv::platform::win32
