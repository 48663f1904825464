#include "ui/main_companions.h"

namespace bv::ui {

MainCompanions::MainCompanions(MainWindow& main, platform::Desktop& desktop)
    : ui_(desktop.ui()),
      tray_(*main.window, *main.trayMenu, desktop.tray()),
      guard_(desktop.webBrowsers(), desktop.shell(), desktop.clock()),
      banner_(desktop.webBrowsers(), *main.bannerPanel, guard_),
      commandWindow_(desktop.ui(), desktop.webBrowsers(), guard_) {
  main.AttachTrayIcon(tray_);
  main.AttachWebBanner(banner_);
  main.AttachCommandReference(commandWindow_);

  platform::Window& window = *main.window;
  main.showHideItem->Click = [&window] { ToggleWindow(window); };
  main.toTrayButton->on.Clicked = [&window] { window.Hide(); };
  platform::Shell& shell = desktop.shell();
  main.communityLink->on.Clicked = [&shell] { OpenHomePage(shell); };

  main.Unloaded = [this] {
    mainUnloaded_ = true;
    QuitWhenNoWindowLeft();
  };
  commandWindow_.Unloaded = [this] { QuitWhenNoWindowLeft(); };
}

void MainCompanions::QuitWhenNoWindowLeft() {
  if (mainUnloaded_ && !commandWindow_.IsOpen()) ui_.Quit();
}

}  // namespace bv::ui
