#pragma once
// The program's own messages to its top-level windows, in one list so that
// no two share a number: a window hears them through hooks stacked by
// different parts of this backend.

#include <windows.h>

namespace bv::platform::win32::window_message {

// Runs the next task the window was given to run later.
constexpr UINT kRunPosted = WM_APP + 1;
// The shell's report of a mouse event on the window's icon in the
// notification area.
constexpr UINT kTrayIcon = WM_APP + 2;

}  // namespace bv::platform::win32::window_message
