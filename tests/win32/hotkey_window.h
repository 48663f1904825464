#pragma once
// The program's one hidden hotkey window: message-only, of the dialog class,
// made by this thread. EnumWindows does not list message-only windows.
#include <windows.h>

namespace bv::test {

inline HWND HotKeyWindowOfThisThread() {
  for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, L"#32770", nullptr); w != nullptr;
       w = ::FindWindowExW(HWND_MESSAGE, w, L"#32770", nullptr)) {
    if (::GetWindowThreadProcessId(w, nullptr) == ::GetCurrentThreadId()) return w;
  }
  return nullptr;
}

}  // namespace bv::test
