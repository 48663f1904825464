#include "win32/foreground/desk_windows.h"

namespace bv::test {
namespace {

constexpr UINT kFront = WM_APP + 7;
constexpr wchar_t kGameClass[] = L"Warcraft III";
constexpr wchar_t kOtherClass[] = L"BvOtherProgram";

// Each window counts the key-downs it gets in the counter it is given.
LRESULT CALLBACK CountingKeys(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    if (auto* keys = reinterpret_cast<std::atomic<int>*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) ++*keys;
  }
  return ::DefWindowProcW(window, message, wp, lp);
}

HWND MakeWindow(const wchar_t* className, const wchar_t* title, int left, std::atomic<int>& keys) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = CountingKeys;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = className;
  ::RegisterClassW(&wc);
  // Only SetForegroundWindow brings them forward: without a window manager
  // Wine answers the X server's late focus notes for two windows shown one
  // after the other by activating each in turn, without end.
  HWND window = ::CreateWindowExW(WS_EX_NOACTIVATE, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 0, 300,
                                  200, nullptr, nullptr, wc.hInstance, nullptr);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&keys));
  return window;
}

}  // namespace

DeskWindows::DeskWindows()
    : thread_(WindowThread::Steps{
      [this] {
        game_ = MakeWindow(kGameClass, L"Warcraft III", 0, gameKeys_);
        other_ = MakeWindow(kOtherClass, L"QQ", 320, otherKeys_);
      },
      [this](const MSG& msg) {
        if (msg.message != kFront) return;
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        frontedAt_ = now.QuadPart;
        ::SetForegroundWindow(reinterpret_cast<HWND>(msg.wParam));
      },
      [this] {
        ::DestroyWindow(game_);
        ::DestroyWindow(other_);
      }}) {}

void DeskWindows::Front(HWND window) { thread_.Post(kFront, reinterpret_cast<WPARAM>(window)); }

bool Taken(UINT modifiers, UINT key) {
  constexpr int kProbeId = 0xB7F;
  if (!::RegisterHotKey(nullptr, kProbeId, modifiers, key)) return true;
  ::UnregisterHotKey(nullptr, kProbeId);
  return false;
}

}  // namespace bv::test
