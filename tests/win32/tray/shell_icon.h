#pragma once
// A window's tray icon as the shell keeps it, asked of the shell itself.

#include <windows.h>
#include <shellapi.h>

namespace bv::test {

// The record that names the window's icon: the program gives each window's
// icon the id 1.
inline NOTIFYICONDATAW IconRecord(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 1;
  return data;
}

// The shell changes only an icon it shows.
inline bool IconShown(HWND window) {
  NOTIFYICONDATAW data = IconRecord(window);
  return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// The icon is gone behind its owner's back, as when Explorer restarts.
inline bool ShellForgetsIcon(HWND window) {
  NOTIFYICONDATAW data = IconRecord(window);
  return ::Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

}  // namespace bv::test
