#include "platform/win32/top_window.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/controls.h"
#include "platform/win32/handles.h"
#include "platform/win32/session_end.h"
#include "platform/win32/ui.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_hook.h"
#include "platform/win32/window_messages.h"

namespace bv::platform::win32 {
namespace {

// The program's icon (resource 1) at a system size; none when the program carries no icon.
UniqueIcon ProgramIcon(int sizeMetric) {
  int size = ::GetSystemMetrics(sizeMetric);
  return UniqueIcon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId),
                                                    IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

// A menu and its submenus share one numbering of commands, since the
// system reports the chosen entry of the whole tree by its command alone.
// Numbers are not used twice: an entry cleared out is never chosen.
class MenuCommands {
 public:
  UINT Add(MenuItem* item) {
    items_[next_] = item;
    return next_++;
  }
  void Remove(UINT command) { items_.erase(command); }
  MenuItem* Find(UINT command) const {
    auto it = items_.find(command);
    return it == items_.end() ? nullptr : it->second;
  }

 private:
  std::map<UINT, MenuItem*> items_;
  UINT next_ = 1;  // 0 is no choice
};

class Win32Menu final : public Menu {
 public:
  // A menu of its own, or a submenu numbered with its menu's commands.
  explicit Win32Menu(std::shared_ptr<MenuCommands> table = std::make_shared<MenuCommands>())
      : menu_(::CreatePopupMenu()), table_(std::move(table)) {}
  MenuItem& AddItem(const std::u16string& caption) override {
    items_.push_back(std::make_unique<MenuItem>(caption));
    const UINT command = Commands().Add(items_.back().get());
    commands_.push_back(command);
    ::AppendMenuW(menu_.get(), MF_STRING, command, Wide(caption));
    return *items_.back();
  }
  Menu& AddSubmenu(const std::u16string& caption) override {
    submenus_.push_back(std::make_unique<Win32Menu>(table_));
    ::AppendMenuW(menu_.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(submenus_.back()->menu_.get()), Wide(caption));
    return *submenus_.back();
  }
  // Entries are taken out without being destroyed: each submenu's handle
  // belongs to its own object.
  void Clear() override {
    while (::GetMenuItemCount(menu_.get()) > 0) ::RemoveMenu(menu_.get(), 0, MF_BYPOSITION);
    for (auto& submenu : submenus_) submenu->Clear();
    for (UINT command : commands_) Commands().Remove(command);
    submenus_.clear();
    items_.clear();
    commands_.clear();
  }
  // Greyed or not, ticked or not, as each item says now.
  HMENU Prepared() const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const UINT command = commands_[i];
      const MenuItem& item = *items_[i];
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_STRING | (item.Radio() ? MFT_RADIOCHECK : 0);
      ::SetMenuItemInfoW(menu_.get(), command, FALSE, &info);
      ::EnableMenuItem(menu_.get(), command, MF_BYCOMMAND | (item.Enabled() ? MF_ENABLED : MF_GRAYED));
      ::CheckMenuItem(menu_.get(), command, MF_BYCOMMAND | (item.Checked() ? MF_CHECKED : MF_UNCHECKED));
    }
    for (const auto& submenu : submenus_) submenu->Prepared();
    return menu_.get();
  }
  MenuItem* ItemOf(UINT command) { return Commands().Find(command); }

 private:
  MenuCommands& Commands() const { return *table_; }

  UniqueMenu menu_;
  std::shared_ptr<MenuCommands> table_;
  std::vector<std::unique_ptr<MenuItem>> items_;
  std::vector<UINT> commands_;  // of items_, in step
  std::vector<std::unique_ptr<Win32Menu>> submenus_;
};

// A top-level window: a frame around a client panel that holds the controls.
class Win32Window final : public Window, public WindowListener {
 public:
  explicit Win32Window(const WindowOptions& options) : caption_(options.caption) {
    // A tool window has a thin title bar with a close box only and no taskbar button.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (options.toolWindow ? 0 : WS_MINIMIZEBOX);
    DWORD exStyle = options.toolWindow ? WS_EX_TOOLWINDOW : 0;
    RECT r{0, 0, ToScreenPixels(options.clientWidth), ToScreenPixels(options.clientHeight)};
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    int width = r.right - r.left, height = r.bottom - r.top;
    int left = options.centred ? (::GetSystemMetrics(SM_CXSCREEN) - width) / 2 : CW_USEDEFAULT;
    int top = options.centred ? (::GetSystemMetrics(SM_CYSCREEN) - height) / 2 : CW_USEDEFAULT;
    frame_.reset(::CreateWindowExW(exStyle, kPanelClass, Wide(caption_), style, left, top, width, height, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr));
    // Without a frame (the system out of window handles) the window and its
    // controls stay inert.
    if (frame_) hook_.emplace(frame_.get(), *this);
    bigIcon_ = ProgramIcon(SM_CXICON);
    smallIcon_ = ProgramIcon(SM_CXSMICON);
    if (bigIcon_) ::SendMessageW(frame_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    if (smallIcon_) ::SendMessageW(frame_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    client_ = CreatePanel(frame_.get(), Placement{0, 0, options.clientWidth, options.clientHeight});
    client_->SetBackColor(options.backColor);
  }
  ~Win32Window() override {
    client_.reset();
    hook_.reset();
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
    ::PostMessageW(frame_.get(), window_message::kRunPosted, 0, 0);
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
    if (MenuItem* item = popup.ItemOf(command)) Raise(item->Chosen);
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
  std::unique_ptr<Panel> AddPanel(const Placement& w) override { return client_->AddPanel(w); }
  Dip InnerWidth() const override { return client_->InnerWidth(); }
  Dip InnerHeight() const override { return client_->InnerHeight(); }

 private:
  // The close box takes the same path as the program's own Close.
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (message == WM_CLOSE) {
      Close();
      return 0;
    }
    if (message == window_message::kRunPosted) {
      RunPosted();
      return 0;
    }
    if (message == WM_QUERYENDSESSION || message == WM_ENDSESSION) return AnswerSessionEnd(*this, message, wp);
    return hook.PassOn(window, message, wp, lp);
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

  std::u16string caption_;
  bool restoreOnShow_ = false;
  std::deque<std::function<void()>> posted_;
  UniqueIcon bigIcon_, smallIcon_;  // outlive the frame that shows them
  UniqueWindow frame_;
  std::unique_ptr<Panel> client_;
  std::optional<WindowHook> hook_;
};

}  // namespace

std::unique_ptr<Window> CreateTopWindow(const WindowOptions& options) { return std::make_unique<Win32Window>(options); }

}  // namespace bv::platform::win32
