#pragma once
// The program's windows: the main window and the command reference window
// beside it, whose pages go through one navigation guard. The program ends
// once neither is left: an open command reference window outlives the main
// window's close box.

#include "platform/desktop.h"
#include "ui/built_in_pages.h"
#include "ui/command_reference_window.h"
#include "ui/main_window.h"

namespace bv::ui {

class ProgramWindows {
 public:
  explicit ProgramWindows(platform::Desktop& desktop);
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  MainWindow& main() { return main_; }
  CommandReferenceWindow& commandReference() { return commandWindow_; }

 private:
  void QuitWhenNoWindowLeft();

  platform::Ui& ui_;
  NavigationGuard guard_;
  CommandReferenceWindow commandWindow_;
  // Last: it goes first, while what it uses is still there.
  MainWindow main_;
  bool mainUnloaded_ = false;
};

}  // namespace bv::ui
