#pragma once
// The innermost shown window at a point of a window's client area, among its
// own descendants: what the player sees there, even where other programs'
// windows cover it on the screen (the tests of other suites may run beside).
#include <windows.h>

namespace bv::test {

inline HWND InnermostChildAt(HWND window, POINT clientPoint) {
  for (;;) {
    HWND child = ::ChildWindowFromPointEx(window, clientPoint, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == window) return window;
    ::MapWindowPoints(window, child, &clientPoint, 1);
    window = child;
  }
}

}  // namespace bv::test
