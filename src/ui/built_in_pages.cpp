#include "ui/built_in_pages.h"

#include "ui/navigation_policy.h"
#include "ui/product_banner.h"

namespace bv::ui {

void NavigationGuard::Guard(platform::WebBrowser& view, const std::u16string& ownPage) {
  if (ownPages_.empty()) {
    ownPages_ = {browsers_.BuiltInPageAddress(kBannerPage), browsers_.BuiltInPageAddress(kCommandReferencePage)};
  }
  view.on.BeforeNavigate = [this](const platform::NavigationRequest& request) { return Decide(request); };
  view.on.PageArrived = [this, &view, ownPage](const platform::PageArrival& arrival) {
    return Arrived(view, ownPage, arrival);
  };
}

platform::NavigationVerdict NavigationGuard::Arrived(platform::WebBrowser& view, const std::u16string& ownPage,
                                                     const platform::PageArrival& arrival) {
  if (DecideArrival(arrival.address, ownPages_) == ArrivalDecision::Keep) return platform::NavigationVerdict::Proceed;
  // The control blanks a stopped frame itself.
  if (arrival.frame == platform::NavigationTarget::TopFrame) view.Navigate(browsers_.BuiltInPageAddress(ownPage));
  return platform::NavigationVerdict::Cancel;
}

platform::NavigationVerdict NavigationGuard::Decide(const platform::NavigationRequest& request) {
  switch (DecideNavigation(request, ownPages_)) {
    case NavigationDecision::Allow:
      return platform::NavigationVerdict::Proceed;
    case NavigationDecision::OpenInBrowser: {
      const std::uint64_t now = clock_.NowMilliseconds();
      if (lastOpened_ && now - *lastOpened_ < kOpeningIntervalMs) break;
      if (OpenUrl(shell_, request.address) == platform::ShellResult::Opened) lastOpened_ = now;
      break;
    }
    case NavigationDecision::Refuse:
      break;
  }
  return platform::NavigationVerdict::Cancel;
}

}  // namespace bv::ui
