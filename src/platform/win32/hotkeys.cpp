#include "platform/win32/hotkeys.h"

#include "platform/win32/window_hook.h"

#include <windows.h>

namespace bv::platform::win32 {
namespace {

constexpr UINT_PTR kTimerId = 1;

HWND Hwnd(WindowId window) { return reinterpret_cast<HWND>(window); }

}  // namespace

class Win32HotKeys::Route final : public WindowListener {
 public:
  Route(HWND window, HotKeyTarget& target) : target_(target), hook_(window, *this) {}

  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    switch (message) {
      case WM_HOTKEY:
        target_.OnHotKey();
        return 0;
      case WM_TIMER:
        if (wp == kTimerId) {
          target_.OnTimer();
          return 0;
        }
        break;
      default:
        break;
    }
    return hook.PassOn(window, message, wp, lp);
  }

 private:
  HotKeyTarget& target_;
  WindowHook hook_;
};

Win32HotKeys::Win32HotKeys() = default;
Win32HotKeys::~Win32HotKeys() = default;

// Message-only: WM_HOTKEY and WM_TIMER reach it as they would a hidden
// top-level window, without the native window a top-level one costs under
// some window systems (Wine's X11 driver makes one for each).
WindowId Win32HotKeys::CreateHiddenWindow() {
  HWND window = ::CreateWindowExW(0, L"#32770", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  return reinterpret_cast<WindowId>(window);
}

void Win32HotKeys::DestroyHiddenWindow(WindowId window) {
  routes_.erase(window);
  ::DestroyWindow(Hwnd(window));
}

void Win32HotKeys::SetTarget(WindowId window, HotKeyTarget* target) {
  routes_.erase(window);
  if (target != nullptr) {
    routes_.emplace(window, std::make_unique<Route>(Hwnd(window), *target));
  } else {
    ::KillTimer(Hwnd(window), kTimerId);
  }
}

HotKeyRegistration Win32HotKeys::Register(WindowId window, int id, unsigned modifiers, std::uint32_t key) {
  if (::RegisterHotKey(Hwnd(window), id, modifiers, key)) return HotKeyRegistration::Registered;
  return ::GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? HotKeyRegistration::Conflict
                                                             : HotKeyRegistration::Failed;
}

void Win32HotKeys::Unregister(WindowId window, int id) { ::UnregisterHotKey(Hwnd(window), id); }

void Win32HotKeys::StartTimer(WindowId window, unsigned milliseconds) {
  ::SetTimer(Hwnd(window), kTimerId, milliseconds, nullptr);
}

void Win32HotKeys::StopTimer(WindowId window) { ::KillTimer(Hwnd(window), kTimerId); }

bool Win32HotKeys::IsKeyDown(std::uint32_t key) {
  return key != 0 && (::GetAsyncKeyState(static_cast<int>(key)) & 0x8000) != 0;
}

// The keyboard delay setting, 0 to 3, is about 250 ms per step from 250 ms.
unsigned Win32HotKeys::RepeatDelayMilliseconds() {
  int delay = 1;
  ::SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
  return 250u * static_cast<unsigned>(delay + 1);
}

}  // namespace bv::platform::win32
