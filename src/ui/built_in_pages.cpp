#include "ui/built_in_pages.h"

#include "ui/navigation_policy.h"
#include "ui/product_banner.h"

namespace bv::ui {

void NavigationGuard::Guard(platform::WebBrowser& view) {
  if (ownPages_.empty()) {
    ownPages_ = {browsers_.BuiltInPageAddress(kBannerPage), browsers_.BuiltInPageAddress(kCommandReferencePage)};
  }
  view.on.BeforeNavigate = [this](const platform::NavigationRequest& request) { return Decide(request); };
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
