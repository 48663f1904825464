#include "platform/win32/tray.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <string_view>

#include "platform/portable/utf16.h"
#include "platform/ui.h"
#include "platform/win32/window_hook.h"
#include "platform/win32/window_messages.h"

namespace bv::platform::win32 {
namespace {

// Each window shows at most one icon.
constexpr UINT kIconId = 1;

template <std::size_t N>
void CopyCut(std::u16string_view text, WCHAR (&field)[N]) {
  std::u16string_view cut = CutToUnits(text, N - 1);
  std::copy(cut.begin(), cut.end(), field);
  field[cut.size()] = L'\0';
}

// Listens on the window through a hook of its own, so it neither needs nor
// disturbs the window's procedure. No NIM_SETVERSION: the shell keeps the
// first version's callback, the icon's id in wParam and the mouse message as
// the whole lParam.
class Win32NotifyIcon final : public NotifyIcon, public WindowListener {
 public:
  Win32NotifyIcon(HWND window, TrayEvents events)
      : window_(window),
        taskbarCreated_(::RegisterWindowMessageW(L"TaskbarCreated")),
        events_(std::move(events)),
        hook_(window, *this) {
    // An elevated program would not otherwise hear Explorer's broadcast.
    if (taskbarCreated_ != 0) ::ChangeWindowMessageFilterEx(window_, taskbarCreated_, MSGFLT_ALLOW, nullptr);
  }
  ~Win32NotifyIcon() override {
    NOTIFYICONDATAW data = Record();
    ::Shell_NotifyIconW(NIM_DELETE, &data);
  }
  Win32NotifyIcon(const Win32NotifyIcon&) = delete;
  Win32NotifyIcon& operator=(const Win32NotifyIcon&) = delete;

  TrayResult Show(const std::u16string& tip) override {
    NOTIFYICONDATAW data = Record();
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = window_message::kTrayIcon;
    data.hIcon = TrayImageOf(window_);
    CopyCut(tip, data.szTip);
    return ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE ? TrayResult::Done : TrayResult::Refused;
  }

  TrayResult ShowBalloon(const std::u16string& title, const std::u16string& text) override {
    return Balloon(title, text, NIIF_WARNING);
  }

  TrayResult ShowInfoBalloon(const std::u16string& title, const std::u16string& text) override {
    return Balloon(title, text, NIIF_INFO | NIIF_NOSOUND);
  }

  TrayResult SetTip(const std::u16string& tip) override {
    NOTIFYICONDATAW data = Record();
    data.uFlags = NIF_TIP;
    CopyCut(tip, data.szTip);
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE ? TrayResult::Done : TrayResult::Refused;
  }

 private:
  static_assert(sizeof(NOTIFYICONDATAW::szTip) / sizeof(WCHAR) == kTrayTipUnits + 1);

  TrayResult Balloon(const std::u16string& title, const std::u16string& text, DWORD flags) {
    NOTIFYICONDATAW data = Record();
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = flags;
    CopyCut(title, data.szInfoTitle);
    CopyCut(text, data.szInfo);
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE ? TrayResult::Done : TrayResult::Refused;
  }

  NOTIFYICONDATAW Record() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kIconId;
    return data;
  }

  // A handler may destroy the icon (the exit command in its menu): nothing
  // of the icon is touched after it ran.
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (message == window_message::kTrayIcon && wp == kIconId) {
      auto mouseMessage = static_cast<std::uint32_t>(lp);
      Raise(events_.Mouse, mouseMessage);
      return 0;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
      LRESULT result = hook.PassOn(window, message, wp, lp);
      Raise(events_.Recreated);
      return result;
    }
    return hook.PassOn(window, message, wp, lp);
  }

  HWND window_;
  UINT taskbarCreated_;
  TrayEvents events_;
  WindowHook hook_;
};

}  // namespace

std::unique_ptr<NotifyIcon> Win32Tray::CreateIcon(WindowId window, TrayEvents events) {
  return std::make_unique<Win32NotifyIcon>(reinterpret_cast<HWND>(window), std::move(events));
}

void Win32Tray::PlayWarningSound() { ::MessageBeep(MB_ICONWARNING); }

// The program's own chime: the system's sounds for information and warning
// are one and the same in recent sound schemes. Asynchronous, and nothing
// where the program carries no chime or there is no sound device.
void Win32Tray::PlayConfirmationSound() {
  ::PlaySoundW(kConfirmationSound, ::GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

HICON TrayImageOf(HWND window) {
  auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  if (icon == nullptr) icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  if (icon == nullptr) icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICONSM));
  if (icon == nullptr) icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON));
  if (icon == nullptr) icon = ::LoadIconW(nullptr, IDI_APPLICATION);
  return icon;
}

}  // namespace bv::platform::win32
