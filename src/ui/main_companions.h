#pragma once
// The tray icon, the banner, the command reference window and the link label
// of one main window, attached to it; and the end of the program once no
// window of it is left. Construct it after the main window and before its
// load; it must not outlive the main window.

#include "platform/desktop.h"
#include "ui/main_tray.h"
#include "ui/main_window.h"
#include "ui/command_reference_window.h"
#include "ui/product_banner.h"

namespace bv::ui {

class MainCompanions {
 public:
  MainCompanions(MainWindow& main, platform::Desktop& desktop);
  MainCompanions(const MainCompanions&) = delete;
  MainCompanions& operator=(const MainCompanions&) = delete;

  MainTray& tray() { return tray_; }
  CommandReferenceWindow& commandReference() { return commandWindow_; }
  ProductBanner& banner() { return banner_; }

 private:
  // An open command reference window outlives the main window's close box;
  // the program ends with the last of the two.
  void QuitWhenNoWindowLeft();

  platform::Ui& ui_;
  MainTray tray_;
  NavigationGuard guard_;
  ProductBanner banner_;
  CommandReferenceWindow commandWindow_;
  bool mainUnloaded_ = false;
};

}  // namespace bv::ui
