#pragma once
// The main window's ways onto the publisher's pages: the web banner (topweb)
// in its banner panel, and the community link's address handed to the shell.

#include <memory>
#include <string>

#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/web_browser.h"
#include "ui/companions.h"

namespace bv::ui {

class ProductBanner final : public WebBanner {
 public:
  // Larger than the panel, which clips it to the page's middle.
  static constexpr platform::Placement kPlacement{-30, -30, 7515, 1865};

  // The control is made when the banner first navigates: until then the
  // white panel shows, and the window's start does not wait for the browser.
  ProductBanner(platform::WebBrowsers& browsers, platform::PictureBox& panel) : browsers_(browsers), panel_(panel) {}

  bool NavigateToProductPage() override;

 private:
  platform::WebBrowsers& browsers_;
  platform::PictureBox& panel_;
  std::unique_ptr<platform::WebBrowser> browser_;
};

// Opens the address in the user's web browser. The address is handed over as
// one argument; no command shell sees it.
void OpenUrl(platform::Shell& shell, const std::u16string& address);

// The link label's Click.
void OpenHomePage(platform::Shell& shell);

}  // namespace bv::ui
