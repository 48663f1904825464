#include "platform/win32/tray.h"

#include <shellapi.h>

#include <algorithm>

#include "platform/ui.h"
#include "platform/win32/window_hook.h"

namespace bv::platform::win32 {
namespace {

HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }

NOTIFYICONDATAW ToSystemRecord(const NotifyIconData& record) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = ToHwnd(record.hWnd);
  data.uID = record.uID;
  data.uFlags = record.uFlags;
  data.uCallbackMessage = record.uCallbackMessage;
  data.hIcon = reinterpret_cast<HICON>(record.hIcon);
  constexpr std::size_t kRoom = sizeof data.szTip / sizeof data.szTip[0] - 1;
  std::size_t length = std::min(record.szTip.size(), kRoom);
  std::copy_n(record.szTip.begin(), length, data.szTip);
  data.szTip[length] = L'\0';
  return data;
}

// Listens on the window through a hook of its own, so it neither needs nor
// disturbs the window's procedure.
class Win32TrayWatch final : public TrayWatch, public WindowListener {
 public:
  Win32TrayWatch(HWND window, UINT callbackMessage, UINT id, TrayEvents events)
      : window_(window),
        callbackMessage_(callbackMessage),
        id_(id),
        taskbarCreated_(::RegisterWindowMessageW(L"TaskbarCreated")),
        events_(std::move(events)),
        hook_(window, *this) {
    // An elevated program would not otherwise hear Explorer's broadcast.
    if (taskbarCreated_ != 0) ::ChangeWindowMessageFilterEx(window_, taskbarCreated_, MSGFLT_ALLOW, nullptr);
  }
  Win32TrayWatch(const Win32TrayWatch&) = delete;
  Win32TrayWatch& operator=(const Win32TrayWatch&) = delete;

 private:
  // A handler may end the watch (the exit command in the icon's menu): the
  // handler is copied before it runs and nothing of the watch is touched after.
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (message == callbackMessage_ && wp == id_ && HIWORD(lp) == 0) {
      // The shell puts the mouse message where a position would be.
      auto handler = events_.Notify;
      auto mouseMessage = static_cast<std::uint32_t>(LOWORD(lp));
      Raise(handler, mouseMessage);
      return 0;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
      LRESULT result = hook.PassOn(window, message, wp, lp);
      auto handler = events_.Recreated;
      Raise(handler);
      return result;
    }
    return hook.PassOn(window, message, wp, lp);
  }

  HWND window_;
  UINT callbackMessage_;
  UINT id_;
  UINT taskbarCreated_;
  TrayEvents events_;
  WindowHook hook_;
};

}  // namespace

bool Win32Tray::Add(const NotifyIconData& record) {
  NOTIFYICONDATAW data = ToSystemRecord(record);
  return ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

bool Win32Tray::Remove(const NotifyIconData& record) {
  NOTIFYICONDATAW data = ToSystemRecord(record);
  return ::Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

bool Win32Tray::ShowBalloon(const NotifyIconData& record, const std::u16string& title, const std::u16string& text) {
  NOTIFYICONDATAW data = ToSystemRecord(record);
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_WARNING;
  constexpr std::size_t kTitleRoom = sizeof data.szInfoTitle / sizeof data.szInfoTitle[0] - 1;
  constexpr std::size_t kTextRoom = sizeof data.szInfo / sizeof data.szInfo[0] - 1;
  std::size_t titleLength = std::min(title.size(), kTitleRoom);
  std::size_t textLength = std::min(text.size(), kTextRoom);
  std::copy_n(title.begin(), titleLength, data.szInfoTitle);
  data.szInfoTitle[titleLength] = L'\0';
  std::copy_n(text.begin(), textLength, data.szInfo);
  data.szInfo[textLength] = L'\0';
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void Win32Tray::PlayWarningSound() { ::MessageBeep(MB_ICONWARNING); }

IconId Win32Tray::WindowIcon(WindowId window) {
  HWND hwnd = ToHwnd(window);
  auto icon = static_cast<std::uintptr_t>(::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
  if (icon == 0) icon = static_cast<std::uintptr_t>(::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
  if (icon == 0) icon = static_cast<std::uintptr_t>(::GetClassLongPtrW(hwnd, GCLP_HICONSM));
  if (icon == 0) icon = static_cast<std::uintptr_t>(::GetClassLongPtrW(hwnd, GCLP_HICON));
  // Without an image the icon would be invisible, and a window hidden to the
  // tray out of reach.
  if (icon == 0) icon = reinterpret_cast<std::uintptr_t>(::LoadIconW(nullptr, IDI_APPLICATION));
  return icon;
}

std::unique_ptr<TrayWatch> Win32Tray::Watch(WindowId window, std::uint32_t callbackMessage, std::uint32_t id,
                                            TrayEvents events) {
  return std::make_unique<Win32TrayWatch>(ToHwnd(window), callbackMessage, id, std::move(events));
}

}  // namespace bv::platform::win32
