// brelvox.exe: the main window on the real desktop with its tray icon, banner
// and command-reference window, then the message loop until no window of the
// program is left.

#include <windows.h>

#include "platform/win32/win32_desktop.h"
#include "ui/main_companions.h"
#include "ui/main_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  bv::platform::win32::Win32Desktop desktop;
  bv::ui::MainWindow main(desktop);
  bv::ui::MainCompanions companions(main, desktop);
  main.Load();
  main.Show();
  desktop.ui().RunMessageLoop();
  return 0;
}
