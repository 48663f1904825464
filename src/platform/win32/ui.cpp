#include "platform/win32/ui.h"

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/drawn_controls.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/handles.h"
#include "platform/win32/session_end.h"
#include "platform/win32/wide.h"

namespace bv::platform::win32 {
namespace {

constexpr wchar_t kPanelClass[] = L"BrelvoxPanel";
constexpr wchar_t kControlProperty[] = L"BrelvoxControl";
constexpr UINT_PTR kSubclassId = 1;

struct MenuTraits {
  using Handle = HMENU;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::DestroyMenu(h); }
};
using UniqueMenu = UniqueResource<MenuTraits>;

struct IconTraits {
  using Handle = HICON;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::DestroyIcon(h); }
};
using UniqueIcon = UniqueResource<IconTraits>;

// The program's icon (resource 1) at a system size; none when the program carries no icon.
UniqueIcon ProgramIcon(int sizeMetric) {
  int size = ::GetSystemMetrics(sizeMetric);
  return UniqueIcon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId),
                                                    IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

int QueryScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The screen's logical DPI is fixed for the life of a process that does not
// declare itself per-monitor aware, so it is asked once: every conversion
// asking again cost a screen DC each, hundreds at start-up.
int ScreenDpi() {
  static const int dpi = QueryScreenDpi();
  return dpi;
}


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

// Which control window a notification or colour request is about.
class Win32ControlBase;
Win32ControlBase* ControlOf(HWND window) {
  return window == nullptr ? nullptr : static_cast<Win32ControlBase*>(::GetPropW(window, kControlProperty));
}

// What every control window does, whatever its kind.
class Win32ControlBase {
 public:
  virtual ~Win32ControlBase() = default;
  virtual void Notified(WORD code) = 0;
  virtual LRESULT Message(HWND window, UINT message, WPARAM wp, LPARAM lp) = 0;
  virtual HBRUSH Colours(HDC dc) = 0;
};

// The controls' hook goes in through the window procedure itself, the
// control's address in the window's user data: the common controls' subclass
// helpers look their chain up in a window property, which Wine asks its
// server for on every message, and start-up alone sends a control hundreds.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (auto* control = reinterpret_cast<Win32ControlBase*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return control->Message(window, message, wp, lp);
  }
  // Let go while another hook still sat above ours: the class's own procedure
  // is the one ours stood in front of.
  auto classProc = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(window, GCLP_WNDPROC));
  return ::CallWindowProcW(classProc, window, message, wp, lp);
}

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

// Panels and top windows route their children's notifications back to the
// controls, and paint their own background.
void RegisterPanelClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), kPanelClass, &wc)) return;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PanelProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPanelClass;
  ::RegisterClassExW(&wc);
}

template <class Base>
class Win32Control : public Base, public Win32ControlBase {
 public:
  Win32Control(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle, const Placement& where,
               const std::u16string& text)
      : where_(where) {
    window_ = ::CreateWindowExW(exStyle, windowClass, Wide(text), WS_CHILD | WS_VISIBLE | style,
                                TwipsToPixels(where.left), TwipsToPixels(where.top), TwipsToPixels(where.width),
                                WindowHeight(where.height), parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetPropW(window_, kControlProperty, static_cast<Win32ControlBase*>(this));
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Win32ControlBase*>(this)));
    previous_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
    SetFont(Font{});
  }
  ~Win32Control() override {
    if (window_ == nullptr) return;
    tooltip_.reset();
    Detach(window_);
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
    ::MoveWindow(window_, TwipsToPixels(where.left), TwipsToPixels(where.top), TwipsToPixels(where.width),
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
  void SetToolTipText(const std::u16string& text) override {
    tip_ = text;
    tooltip_.reset();
    if (text.empty()) return;
    tooltip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                     window_, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(window_);
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = const_cast<wchar_t*>(Wide(tip_));
    ::SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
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

  LRESULT Message(HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        std::int16_t key = static_cast<std::int16_t>(wp), state = ShiftState();
        Raise(this->on.KeyDown, key, state);
        if (key == 0) return 0;
        break;
      }
      case WM_KEYUP:
      case WM_SYSKEYUP: {
        std::int16_t key = static_cast<std::int16_t>(wp), state = ShiftState();
        Raise(this->on.KeyUp, key, state);
        if (key == 0) return 0;
        break;
      }
      case WM_CHAR: {
        std::int16_t ascii = static_cast<std::int16_t>(wp);
        Raise(this->on.KeyPress, ascii);
        if (ascii == 0) return 0;
        wp = static_cast<WPARAM>(static_cast<std::uint16_t>(ascii));
        break;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN: {
        LRESULT result = Default(window, message, wp, lp);
        Mouse(this->on.MouseDown, message == WM_LBUTTONDOWN ? 1 : message == WM_RBUTTONDOWN ? 2 : 4, lp);
        return result;
      }
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP: {
        LRESULT result = Default(window, message, wp, lp);
        Mouse(this->on.MouseUp, message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 2 : 4, lp);
        if (message == WM_LBUTTONUP) MouseClicked();
        return result;
      }
      case WM_MOUSEMOVE: {
        std::int16_t buttons = (wp & MK_LBUTTON ? 1 : 0) | (wp & MK_RBUTTON ? 2 : 0) | (wp & MK_MBUTTON ? 4 : 0);
        Mouse(this->on.MouseMove, buttons, lp);
        break;
      }
      case WM_LBUTTONDBLCLK: {
        LRESULT result = Default(window, message, wp, lp);
        Raise(this->on.DblClick);
        return result;
      }
      case WM_SETFOCUS: {
        LRESULT result = Default(window, message, wp, lp);
        Raise(this->on.GotFocus);
        return result;
      }
      case WM_KILLFOCUS: {
        LRESULT result = Default(window, message, wp, lp);
        Raise(this->on.LostFocus);
        return result;
      }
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
      case WM_NCDESTROY: {
        // The parent went first: forget the window, it is gone.
        WNDPROC previous = previous_;
        Detach(window);
        window_ = nullptr;
        return ::CallWindowProcW(previous, window, message, wp, lp);
      }
      default:
        break;
    }
    return Default(window, message, wp, lp);
  }

 protected:
  // Combo boxes need room for their drop-down list.
  virtual int WindowHeight(Twips height) const { return TwipsToPixels(height); }
  // Text boxes raise Click from the mouse; buttons from their notification.
  virtual void MouseClicked() {}
  void SendNoNotify(UINT message, WPARAM wp, LPARAM lp) const { ::SendMessageW(window_, message, wp, lp); }

  HWND window_ = nullptr;
  bool contextMenu_ = true;

 private:
  LRESULT Default(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    return ::CallWindowProcW(previous_, window, message, wp, lp);
  }
  // Unhooks the window; when a later hook still sits above ours (a tooltip's),
  // ours stays in the chain and passes everything to the class from now on.
  void Detach(HWND window) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ControlProc)) {
      ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    ::RemovePropW(window, kControlProperty);
  }

  WNDPROC previous_ = nullptr;
  template <typename Handler>
  void Mouse(const Handler& handler, std::int16_t button, LPARAM lp) {
    std::int16_t state = ShiftState();
    float x = static_cast<float>(PixelsToTwips(static_cast<short>(LOWORD(lp))));
    float y = static_cast<float>(PixelsToTwips(static_cast<short>(HIWORD(lp))));
    Raise(handler, button, state, x, y);
  }

  Placement where_;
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
      : Win32Control(parent, L"EDIT", Style(options), WS_EX_CLIENTEDGE, where, u"") {}

  bool Locked() const override { return (::GetWindowLongW(window_, GWL_STYLE) & ES_READONLY) != 0; }
  void SetLocked(bool locked) override { SendNoNotify(EM_SETREADONLY, locked ? TRUE : FALSE, 0); }
  int SelStart() const override {
    DWORD start = 0;
    ::SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
  }
  void SetSelStart(int position) override { SendNoNotify(EM_SETSEL, static_cast<WPARAM>(position), position); }
  int BorderStyle() const override { return border_; }
  void SetBorderStyle(int style) override {
    border_ = style;
    ApplyFrame();
  }
  int Appearance() const override { return appearance_; }
  void SetAppearance(int appearance) override {
    appearance_ = appearance;
    ApplyFrame();
  }
  void SetContextMenuAllowed(bool allowed) override { contextMenu_ = allowed; }
  void Notified(WORD code) override {
    if (code == EN_CHANGE) Raise(on.Change);
  }

 protected:
  void MouseClicked() override { Raise(on.Click); }

 private:
  static DWORD Style(const TextBoxOptions& options) {
    DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
    if (options.locked) style |= ES_READONLY;
    if (options.alignment == Alignment::Center) style |= ES_CENTER;
    if (options.alignment == Alignment::Right) style |= ES_RIGHT;
    return style;
  }
  // A single border is sunken when three-dimensional, a plain line when flat.
  void ApplyFrame() {
    LONG style = ::GetWindowLongW(window_, GWL_STYLE) & ~WS_BORDER;
    LONG ex = ::GetWindowLongW(window_, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE;
    if (border_ != 0 && appearance_ != 0) ex |= WS_EX_CLIENTEDGE;
    if (border_ != 0 && appearance_ == 0) style |= WS_BORDER;
    // Recomputing the frame sends the box a round of messages: only for a real change.
    if (style == ::GetWindowLongW(window_, GWL_STYLE) && ex == ::GetWindowLongW(window_, GWL_EXSTYLE)) return;
    ::SetWindowLongW(window_, GWL_STYLE, style);
    ::SetWindowLongW(window_, GWL_EXSTYLE, ex);
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }

  int border_ = 1, appearance_ = 1;
};

class Win32CheckBox final : public Win32Control<CheckBox> {
 public:
  Win32CheckBox(HWND parent, const Placement& where, const std::u16string& caption)
      : Win32Control(parent, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, where, caption) {}
  void Notified(WORD code) override {
    if (code == BN_CLICKED) Raise(on.Click);
  }

 protected:
  int StoredValue() const override {
    return static_cast<int>(::SendMessageW(window_, BM_GETCHECK, 0, 0));
  }
  void StoreValue(int value) override { SendNoNotify(BM_SETCHECK, static_cast<WPARAM>(value), 0); }
};

class Win32ComboBox final : public Win32Control<ComboBox> {
 public:
  explicit Win32ComboBox(HWND parent, const Placement& where)
      : Win32Control(parent, L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, where, u"") {
    Move(where);
    FitSelectionField(TwipsToPixels(where.height));
  }
  std::u16string Text() const override { return List(ListIndex()); }
  void SetText(const std::u16string&) override {}
  void AddItem(const std::u16string& item) override {
    SendNoNotify(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
  }
  void SetItem(int index, const std::u16string& item) override {
    if (index < 0 || index >= ListCount()) return;
    const int selected = ListIndex();
    SendNoNotify(CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendNoNotify(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(Wide(item)));
    if (selected == index) StoreIndex(index);
  }
  void RemoveItem(int index) override {
    if (index >= 0 && index < ListCount()) SendNoNotify(CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  }
  void Clear() override { SendNoNotify(CB_RESETCONTENT, 0, 0); }
  int ListCount() const override { return static_cast<int>(::SendMessageW(window_, CB_GETCOUNT, 0, 0)); }
  std::u16string List(int index) const override {
    if (index < 0 || index >= ListCount()) return u"";
    auto length = ::SendMessageW(window_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(window_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.c_str()));
  }
  void Notified(WORD code) override {
    if (code == CBN_SELCHANGE) Raise(on.Click);
  }

 protected:
  int StoredIndex() const override { return static_cast<int>(::SendMessageW(window_, CB_GETCURSEL, 0, 0)); }
  void StoreIndex(int index) override { SendNoNotify(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int WindowHeight(Twips height) const override { return TwipsToPixels(height) + 200; }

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
    if (code == BN_CLICKED) Raise(on.Click);
  }
};

class Win32PictureBox final : public Win32Control<PictureBox> {
 public:
  Win32PictureBox(HWND parent, const Placement& where)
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
  std::unique_ptr<PictureBox> AddPictureBox(const Placement& w) override {
    return std::make_unique<Win32PictureBox>(window_, w);
  }
  Twips ScaleWidth() const override { return placement().width; }
  Twips ScaleHeight() const override { return placement().height; }

  // A press on a drawn label is the label's, not the panel's. A label's
  // Click may end the panel: nothing of it is touched after.
  LRESULT Message(HWND window, UINT message, WPARAM wp, LPARAM lp) override {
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
      case WM_LBUTTONDBLCLK:
        if (auto drawn = drawn_; drawn->DoubleClick(lp)) return 0;
        break;
      case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wp) == window && LOWORD(lp) == HTCLIENT && drawn_->SetCursor()) return TRUE;
        break;
      default:
        break;
    }
    return Win32Control::Message(window, message, wp, lp);
  }

 private:
  std::shared_ptr<DrawnControls> drawn_;
};

class Win32Menu final : public Menu {
 public:
  Win32Menu() : menu_(::CreatePopupMenu()) {}
  MenuItem& AddItem(const std::u16string& caption) override {
    items_.push_back(std::make_unique<MenuItem>(caption));
    ::AppendMenuW(menu_.get(), MF_STRING, items_.size(), Wide(caption));
    return *items_.back();
  }
  // Greyed or not as each item says now.
  HMENU Prepared() const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      ::EnableMenuItem(menu_.get(), static_cast<UINT>(i + 1), MF_BYCOMMAND | (items_[i]->Enabled() ? MF_ENABLED : MF_GRAYED));
    }
    return menu_.get();
  }
  MenuItem* ItemOf(UINT command) { return command == 0 || command > items_.size() ? nullptr : items_[command - 1].get(); }

 private:
  UniqueMenu menu_;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// A top-level window: a frame around a client panel that holds the controls.
class Win32Window final : public Window {
 public:
  explicit Win32Window(const WindowOptions& options) : caption_(options.caption) {
    // A tool window has a thin title bar with a close box only and no taskbar button.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (options.toolWindow ? 0 : WS_MINIMIZEBOX);
    DWORD exStyle = options.toolWindow ? WS_EX_TOOLWINDOW : 0;
    RECT r{0, 0, TwipsToPixels(options.clientWidth), TwipsToPixels(options.clientHeight)};
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    int width = r.right - r.left, height = r.bottom - r.top;
    int left = options.centred ? (::GetSystemMetrics(SM_CXSCREEN) - width) / 2 : CW_USEDEFAULT;
    int top = options.centred ? (::GetSystemMetrics(SM_CYSCREEN) - height) / 2 : CW_USEDEFAULT;
    frame_.reset(::CreateWindowExW(exStyle, kPanelClass, Wide(caption_), style, left, top, width, height, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr));
    ::SetWindowSubclass(frame_.get(), FrameProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    bigIcon_ = ProgramIcon(SM_CXICON);
    smallIcon_ = ProgramIcon(SM_CXSMICON);
    if (bigIcon_) ::SendMessageW(frame_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    if (smallIcon_) ::SendMessageW(frame_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    client_ = std::make_unique<Win32PictureBox>(frame_.get(), Placement{0, 0, options.clientWidth, options.clientHeight});
    client_->SetBackColor(options.backColor);
  }
  ~Win32Window() override {
    client_.reset();
    ::RemoveWindowSubclass(frame_.get(), FrameProc, kSubclassId);
  }

  WindowId id() const override { return reinterpret_cast<WindowId>(frame_.get()); }
  std::u16string Caption() const override { return caption_; }
  bool Visible() const override { return ::IsWindowVisible(frame_.get()) != FALSE; }
  void Show() override {
    ::ShowWindow(frame_.get(), restoreOnShow_ ? SW_SHOWNORMAL : SW_SHOW);
    restoreOnShow_ = false;
  }
  void Hide() override { ::ShowWindow(frame_.get(), SW_HIDE); }
  WindowState State() const override {
    return ::IsIconic(frame_.get()) && !restoreOnShow_ ? WindowState::Minimized : WindowState::Normal;
  }
  // Restoring a window shows it: a hidden one is restored as it is shown next.
  // Only a shown window can be minimized.
  void SetState(WindowState state) override {
    restoreOnShow_ = false;
    bool minimized = ::IsIconic(frame_.get()) != FALSE;
    if (state == WindowState::Minimized) {
      if (!minimized && Visible()) ::ShowWindow(frame_.get(), SW_MINIMIZE);
    } else if (minimized) {
      if (Visible()) {
        ::ShowWindow(frame_.get(), SW_RESTORE);
      } else {
        restoreOnShow_ = true;
      }
    }
  }
  void Activate() override {
    if (Visible()) ::SetForegroundWindow(frame_.get());
  }
  void Post(std::function<void()> task) override {
    posted_.push_back(std::move(task));
    ::PostMessageW(frame_.get(), kRunPosted, 0, 0);
  }
  std::unique_ptr<Menu> CreatePopupMenu() override { return std::make_unique<Win32Menu>(); }
  void PopupMenu(Menu& menu) override {
    auto& popup = static_cast<Win32Menu&>(menu);
    POINT at{};
    ::GetCursorPos(&at);
    // Without the foreground the menu would not close on a click elsewhere.
    ::SetForegroundWindow(frame_.get());
    UINT command = static_cast<UINT>(::TrackPopupMenu(popup.Prepared(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0,
                                                      frame_.get(), nullptr));
    ::PostMessageW(frame_.get(), WM_NULL, 0, 0);
    if (MenuItem* item = popup.ItemOf(command)) Raise(item->Click);
  }
  void SetSessionEndBlockReason(const std::u16string& reason) override {
    win32::SetSessionEndBlockReason(frame_.get(), reason);
  }

  std::unique_ptr<TextBox> AddTextBox(const Placement& w, const TextBoxOptions& o) override {
    return client_->AddTextBox(w, o);
  }
  std::unique_ptr<CheckBox> AddCheckBox(const Placement& w, const std::u16string& c) override {
    return client_->AddCheckBox(w, c);
  }
  std::unique_ptr<ComboBox> AddComboBox(const Placement& w) override { return client_->AddComboBox(w); }
  std::unique_ptr<Button> AddButton(const Placement& w, const std::u16string& c) override {
    return client_->AddButton(w, c);
  }
  std::unique_ptr<Label> AddLabel(const Placement& w, const std::u16string& c, Alignment a) override {
    return client_->AddLabel(w, c, a);
  }
  std::unique_ptr<Line> AddLine(const Line::Ends& e, const LineOptions& o) override { return client_->AddLine(e, o); }
  std::unique_ptr<PictureBox> AddPictureBox(const Placement& w) override { return client_->AddPictureBox(w); }
  Twips ScaleWidth() const override { return client_->ScaleWidth(); }
  Twips ScaleHeight() const override { return client_->ScaleHeight(); }

 private:
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    if (message == WM_CLOSE) {
      reinterpret_cast<Win32Window*>(data)->Close();
      return 0;
    }
    if (message == kRunPosted) {
      reinterpret_cast<Win32Window*>(data)->RunPosted();
      return 0;
    }
    if (message == WM_QUERYENDSESSION || message == WM_ENDSESSION) {
      return AnswerSessionEnd(*reinterpret_cast<Win32Window*>(data), message, wp);
    }
    return ::DefSubclassProc(window, message, wp, lp);
  }

  // A posted message comes before the paints the system keeps for an empty
  // queue: what is waiting to be drawn is drawn first.
  void RunPosted() {
    if (posted_.empty()) return;
    ::RedrawWindow(frame_.get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::function<void()> task = std::move(posted_.front());
    posted_.pop_front();
    Raise(task);
  }

  static constexpr UINT kRunPosted = WM_APP + 1;

  std::u16string caption_;
  bool restoreOnShow_ = false;
  std::deque<std::function<void()>> posted_;
  UniqueIcon bigIcon_, smallIcon_;  // outlive the frame that shows them
  UniqueWindow frame_;
  std::unique_ptr<Win32PictureBox> client_;
};

}  // namespace

int TwipsToPixels(Twips twips) { return ::MulDiv(twips, ScreenDpi(), 1440); }
Twips PixelsToTwips(int pixels) { return ::MulDiv(pixels, 1440, ScreenDpi()); }

COLORREF ToColorRef(Color color) {
  if ((color & 0x80000000u) != 0) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

Win32Ui::Win32Ui() {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&init);
  RegisterPanelClass();
}

std::unique_ptr<Window> Win32Ui::CreateTopWindow(const WindowOptions& options) {
  return std::make_unique<Win32Window>(options);
}

// Tab and Shift+Tab walk the controls of the window in creation order, into
// and out of panels. Only Tab is taken: every other key, Enter and Esc
// included, still reaches the control (a dialog manager would take those too).
namespace {
bool MovedFocusByTab(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return false;
  HWND top = ::GetAncestor(msg.hwnd, GA_ROOT);
  if (top == nullptr) return false;
  HWND next = ::GetNextDlgTabItem(top, ::GetFocus(), ::GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE);
  if (next == nullptr) return false;
  ::SetFocus(next);
  return true;
}
}  // namespace

void Win32Ui::RunMessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (MovedFocusByTab(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace bv::platform::win32
