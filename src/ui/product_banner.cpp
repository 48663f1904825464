#include "ui/product_banner.h"

#include "platform/portable/web_address.h"
#include "texts/interface_texts.h"
#include "ui/built_in_pages.h"
#include "ui/main_window_layout.h"
#include "ui/publisher.h"

namespace bv::ui {
namespace {

// The drawn banner, in the designer's twips: as the built-in page lays it out.
constexpr platform::Placement kTitlePlacement = PlacedInTwips(300, 120, 4500, 390);
constexpr platform::Placement kLinkPlacement = PlacedInTwips(300, 570, 6450, 225);

}  // namespace

std::u16string BannerTitle() { return std::u16string(texts::kNameAndVersion); }

void ProductBanner::NavigateToProductPage() {
  if (title_) return;
  if (!browser_) {
    browser_ = browsers_.Create(panel_.id(), kPlacement);
    if (browser_->Engine() == platform::WebEngine::Missing) {
      browser_.reset();
      DrawBanner();
      return;
    }
    guard_.Guard(*browser_, kBannerPage);
    browser_->on.NavigateError = [this](const std::u16string&) { ShowBuiltInPage(); };
  }
  browser_->Navigate(publisher::ProductPage());
}

// Should the built-in page fail too, the control shows no page at all (a
// system whose engine is switched off): the panel draws the banner instead.
// The control is inside its own event here, so it is hidden, not destroyed.
void ProductBanner::ShowBuiltInPage() {
  if (title_) return;
  if (showingBuiltInPage_) {
    browser_->SetVisible(false);
    DrawBanner();
    return;
  }
  showingBuiltInPage_ = true;
  browser_->Navigate(browsers_.BuiltInPageAddress(kBannerPage));
}

void ProductBanner::DrawBanner() {
  title_ = panel_.AddLabel(kTitlePlacement, BannerTitle(), platform::Alignment::Left);
  title_->SetBackColor(layout::kWhite);
  title_->SetForeColor(layout::kHintText);
  title_->SetFont(platform::Font{u"宋体", 14, true, false, false, 134});
  link_ = panel_.AddLabel(kLinkPlacement, BannerLinkCaption(), platform::Alignment::Left);
  link_->SetBackColor(layout::kWhite);
  link_->SetForeColor(layout::kHintText);
  link_->SetFont(platform::Font{u"宋体", 9, false, false, true, 134});
  link_->SetMousePointer(platform::MousePointer::Hand);
  platform::Shell& shell = guard_.shell();
  link_->on.Clicked = [&shell] { OpenHomePage(shell); };
}

std::u16string BannerLinkCaption() {
  return std::u16string(texts::kBannerLinkLead) + publisher::HomePage();
}

platform::ShellResult OpenUrl(platform::Shell& shell, const std::u16string& address) {
  const std::u16string canonical = platform::CanonicalHttpsAddress(address);
  if (canonical.empty()) return platform::ShellResult::Refused;
  return shell.OpenWebPage(canonical);
}

void OpenHomePage(platform::Shell& shell) { OpenUrl(shell, publisher::HomePage()); }

}  // namespace bv::ui
