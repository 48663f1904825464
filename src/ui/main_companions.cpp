#include "ui/main_companions.h"

namespace bv::ui {

MainCompanions::MainCompanions(ShoutMain& main, platform::Desktop& desktop)
    : ui_(desktop.ui()),
      tray_(*main.window, *main.rmenu, desktop.tray()),
      topweb_(desktop.webBrowsers(), *main.Picture2),
      warcommand_(desktop.ui(), desktop.webBrowsers()) {
  main.AttachTrayIcon(tray_);
  main.AttachWebBanner(topweb_);
  main.AttachCommandReference(warcommand_);

  platform::Window& window = *main.window;
  main.showform->Click = [&window] { ToggleWindow(window); };
  main.Command2->on.Click = [&window] { window.Hide(); };
  platform::Shell& shell = desktop.shell();
  main.Label5->on.Click = [&shell] { OpenHomePage(shell); };

  main.Unloaded = [this] {
    mainUnloaded_ = true;
    QuitWhenNoWindowLeft();
  };
  warcommand_.Unloaded = [this] { QuitWhenNoWindowLeft(); };
}

void MainCompanions::QuitWhenNoWindowLeft() {
  if (mainUnloaded_ && !warcommand_.IsOpen()) ui_.Quit();
}

}  // namespace bv::ui
