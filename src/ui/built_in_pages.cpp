#include "ui/built_in_pages.h"

#include "ui/navigation_policy.h"
#include "ui/product_banner.h"

namespace bv::ui {

void NavigationGuard::Guard(platform::WebBrowser& view, const std::u16string& ownPage) {
  if (ownPages_.empty()) {
    ownPages_ = {browsers_.BuiltInPageAddress(kBannerPage), browsers_.BuiltInPageAddress(kCommandReferencePage)};
  }
  view.on.BeforeNavigate = [this](const platform::NavigationRequest& request) { return Decide(request); };
  view.on.PageArrived = [this, &view, ownPage, replacing = false](const platform::PageArrival& arrival) mutable {
    return Arrived(view, ownPage, replacing, arrival);
  };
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

// `replacing`: the view's last top-frame page to arrive was replaced and its
// own page is on its way. Should that come back in a spelling not taken for
// it, the top frame is blanked instead of reloading it without end.
platform::NavigationVerdict NavigationGuard::Arrived(platform::WebBrowser& view, const std::u16string& ownPage,
                                                     bool& replacing, const platform::PageArrival& arrival) {
  const bool top = arrival.frame == platform::NavigationTarget::TopFrame;
  if (DecideArrival(arrival.address, ownPages_) == ArrivalDecision::Keep) {
    if (top) replacing = false;
    return platform::NavigationVerdict::Proceed;
  }
  // The control blanks a stopped frame itself.
  if (top && !replacing) {
    replacing = true;
    view.Navigate(browsers_.BuiltInPageAddress(ownPage));
  }
  return platform::NavigationVerdict::Cancel;
}

}  // namespace bv::ui
