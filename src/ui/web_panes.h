#pragma once
// The main window's ways onto the publisher's pages: the banner `topweb` in
// its panel `Picture2`, and the link label's `OpenUrl`.

#include <memory>
#include <string>

#include "platform/ui.h"
#include "platform/web_browser.h"
#include "ui/companions.h"

namespace bv::ui {

class TopWeb final : public WebBanner {
 public:
  // Larger than the panel, which clips it to the page's middle.
  static constexpr platform::Placement kPlacement{-30, -30, 7515, 1865};

  TopWeb(platform::WebBrowsers& browsers, platform::PictureBox& picture2)
      : topweb_(browsers.Create(picture2.id(), kPlacement)) {}

  bool NavigateToProductPage() override;

 private:
  std::unique_ptr<platform::WebBrowser> topweb_;
};

// Opens the address in the user's web browser. The address is handed over as
// one argument; no command shell sees it.
void OpenUrl(platform::Shell& shell, const std::u16string& address);

// The link label's Click.
void OpenHomePage(platform::Shell& shell);

}  // namespace bv::ui
