#pragma once
// The main window's ways onto the publisher's pages: the web banner in the
// panel across the window's top, and the community link's address handed to
// the shell.

#include <memory>
#include <string>

#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/web_browser.h"
#include "ui/built_in_pages.h"
#include "ui/twips.h"

namespace bv::ui {

// The product page; where it cannot be loaded, the built-in banner page;
// where the system has no HTML engine, the same name, version and link drawn
// by the panel itself.
class ProductBanner {
 public:
  // Larger than the panel, which clips it to the page's middle.
  static constexpr platform::Placement kPlacement = PlacedInTwips(-30, -30, 7515, 1865);

  // The control is made when the banner first navigates: until then the
  // white panel shows, and the window's start does not wait for the browser.
  ProductBanner(platform::WebBrowsers& browsers, platform::Panel& panel, NavigationGuard& guard)
      : browsers_(browsers), panel_(panel), guard_(guard) {}

  ProductBanner(const ProductBanner&) = delete;
  ProductBanner& operator=(const ProductBanner&) = delete;

  // Points the banner at the product page.
  void NavigateToProductPage();

 private:
  void ShowBuiltInPage();
  void DrawBanner();

  platform::WebBrowsers& browsers_;
  platform::Panel& panel_;
  NavigationGuard& guard_;
  std::unique_ptr<platform::WebBrowser> browser_;
  bool showingBuiltInPage_ = false;
  std::unique_ptr<platform::Label> title_, link_;
};

// What the banner shows without the product page: "Brelvox v<version>", and
// the community link's text.
std::u16string BannerTitle();
std::u16string BannerLinkCaption();

// Opens an https address in the user's web browser, in its canonical form
// (CanonicalHttpsAddress); anything else is refused.
platform::ShellResult OpenUrl(platform::Shell& shell, const std::u16string& address);

// The link label's Clicked.
void OpenHomePage(platform::Shell& shell);

}  // namespace bv::ui
