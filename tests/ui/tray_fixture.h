#pragma once
// The main window with its tray icon, banner and command reference window,
// as the program starts it, on the fake desktop.
#include <memory>

#include "ui/program_windows.h"
#include "ui/main_window_fixture.h"

namespace bv::ui::test {

class TrayFixture : public MainWindowFixture {
 protected:
  MainWindowParts StartAll() {
    program = std::make_unique<ProgramWindows>(desktop);
    main = &program->main();
    main->Load();
    main->Show();
    desktop.ui().RunPosted();
    return parts();
  }
  // The user does `mouseMessage` on the main window's icon.
  bool OnIcon(std::uint32_t mouseMessage) {
    return desktop.tray().UserMouse(parts().window->id(), mouseMessage);
  }
  const platform::FakeTray::ShownIcon* Icon() { return desktop.tray().Shown(parts().window->id()); }
  platform::Window& window() { return *parts().window; }
  bool Active() { return desktop.ui().activeWindow() == parts().window->id(); }

  // The main window is the program's: the fixture's own stays empty.
  std::unique_ptr<ProgramWindows> program;
};

}  // namespace bv::ui::test
