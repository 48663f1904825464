#pragma once
// The main window with its tray icon, banner and command reference window,
// as the program starts it, on the fake desktop.
#include <memory>

#include "ui/main_companions.h"
#include "ui/main_window_fixture.h"

namespace bv::ui::test {

class TrayFixture : public MainWindowFixture {
 protected:
  MainWindow& StartAll() {
    main = std::make_unique<MainWindow>(desktop);
    companions = std::make_unique<MainCompanions>(*main, desktop);
    main->Load();
    main->Show();
    desktop.ui().RunPosted();
    return *main;
  }
  // The user does `mouseMessage` on the main window's icon.
  bool OnIcon(std::uint32_t mouseMessage) {
    return desktop.tray().UserMouse(main->window->id(), mouseMessage);
  }
  const platform::FakeTray::ShownIcon* Icon() { return desktop.tray().Shown(main->window->id()); }
  platform::Window& window() { return *main->window; }
  bool Active() { return desktop.ui().activeWindow() == main->window->id(); }

  // Declared after the main window: goes first.
  std::unique_ptr<MainCompanions> companions;
};

}  // namespace bv::ui::test
