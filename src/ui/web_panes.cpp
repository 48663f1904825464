#include "ui/web_panes.h"

#include "ui/publisher.h"

namespace bv::ui {

bool ProductBanner::NavigateToProductPage() {
  if (!browser_) browser_ = browsers_.Create(panel_.id(), kPlacement);
  browser_->Navigate2(publisher::ProductPage());
  return true;
}

void OpenUrl(platform::Shell& shell, const std::u16string& address) {
  shell.Start(u"Explorer", address, platform::ShowCommand::MinimizedWithFocus);
}

void OpenHomePage(platform::Shell& shell) { OpenUrl(shell, publisher::HomePage()); }

}  // namespace bv::ui
