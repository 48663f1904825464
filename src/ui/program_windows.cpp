#include "ui/program_windows.h"

namespace bv::ui {

ProgramWindows::ProgramWindows(platform::Desktop& desktop)
    : ui_(desktop.ui()),
      guard_(desktop.webBrowsers(), desktop.shell(), desktop.clock()),
      commandWindow_(desktop.ui(), desktop.webBrowsers(), guard_),
      main_(desktop, guard_, commandWindow_) {
  main_.Unloaded = [this] {
    mainUnloaded_ = true;
    QuitWhenNoWindowLeft();
  };
  commandWindow_.Unloaded = [this] { QuitWhenNoWindowLeft(); };
}

void ProgramWindows::QuitWhenNoWindowLeft() {
  if (mainUnloaded_ && !commandWindow_.IsOpen()) ui_.Quit();
}

}  // namespace bv::ui
