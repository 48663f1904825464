// Entry point of brelvox.exe: the real desktop, the main window, the loop.

#include <windows.h>

#include "platform/win32/win32_desktop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  bv::platform::win32::Win32Desktop desktop;
  HWND window = ::CreateWindowExW(0, L"STATIC", L"Brelvox v1.0", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 480, 360, nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return 1;
  ::ShowWindow(window, show);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0 && ::IsWindow(window)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}
