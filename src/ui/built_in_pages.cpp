#include "ui/built_in_pages.h"

#include "ui/navigation_policy.h"
#include "ui/web_panes.h"

namespace bv::ui {

void GuardNavigation(platform::WebBrowser& view, platform::WebBrowsers& browsers, platform::Shell& shell) {
  std::vector<std::u16string> own{browsers.BuiltInPageAddress(kBannerPage),
                                  browsers.BuiltInPageAddress(kCommandReferencePage)};
  view.on.BeforeNavigate = [own = std::move(own), &shell](const platform::NavigationRequest& request) {
    switch (DecideNavigation(request, own)) {
      case NavigationDecision::Allow:
        return platform::NavigationVerdict::Proceed;
      case NavigationDecision::OpenInBrowser:
        OpenUrl(shell, request.address);
        return platform::NavigationVerdict::Cancel;
      case NavigationDecision::Refuse:
        break;
    }
    return platform::NavigationVerdict::Cancel;
  };
}

}  // namespace bv::ui
