// brelvox.exe: the main window on the real desktop with its tray icon, banner
// and command-reference window, then the message loop until no window of the
// program is left. A second start shows the copy that runs already.

#include <windows.h>

#include <utility>

#include "platform/win32/dll_search.h"
#include "platform/win32/last_resort.h"
#include "platform/win32/single_instance.h"
#include "platform/win32/win32_desktop.h"
#include "ui/program_windows.h"

namespace {

int RunProgram() {
  using bv::platform::win32::InstanceClaim;
  // Before anything reads or writes bvset.ini.
  bv::platform::win32::SingleInstance instance;
  if (instance.claim() == InstanceClaim::AnotherCopyRuns) {
    instance.ShowTheOtherCopy();
    return 0;
  }

  bv::platform::win32::Win32Desktop desktop;
  bv::ui::ProgramWindows windows(desktop);
  bv::ui::MainWindow& main = windows.main();
  instance.Publish(reinterpret_cast<HWND>(main.id()));
  main.Unloaded = [&instance, quitWhenNoWindowLeft = std::move(main.Unloaded)] {
    instance.Release();
    bv::platform::Raise(quitWhenNoWindowLeft);
  };
  main.Load();
  main.Show();
  desktop.ui().RunMessageLoop();
  return 0;
}

}  // namespace

// No exception leaves the program's threads: a fault ends it after a box,
// without storing anything.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything loads a library: none comes from the program's folder.
  bv::platform::win32::SearchSystemFolderOnly();
  bv::platform::win32::InstallLastResort();
  return bv::platform::win32::RunToTheEnd(RunProgram);
}
