#include "ui/navigation_policy.h"

#include <algorithm>

#include "platform/portable/web_address.h"
#include "ui/publisher.h"

namespace bv::ui {
namespace {

using platform::NavigationCause;
using platform::NavigationTarget;

bool IsBuiltInPage(const std::u16string& address, const std::vector<std::u16string>& builtInPages) {
  const std::u16string page = platform::ComparableAddress(address);
  if (page == platform::kBlankPage) return true;
  return std::any_of(builtInPages.begin(), builtInPages.end(),
                     [&](const std::u16string& own) { return platform::ComparableAddress(own) == page; });
}

// What a view may show, in any frame.
bool MayShow(const std::u16string& address, const std::vector<std::u16string>& builtInPages) {
  return IsBuiltInPage(address, builtInPages) || IsPublisherSitePage(address);
}

}  // namespace

bool IsPublisherSitePage(const std::u16string& address) {
  return platform::HostOf(platform::CanonicalHttpsAddress(address)) == publisher::kSiteHost;
}

NavigationDecision DecideNavigation(const platform::NavigationRequest& request,
                                    const std::vector<std::u16string>& builtInPages) {
  const bool byPlayer = request.cause == NavigationCause::Player;
  const bool https = !platform::CanonicalHttpsAddress(request.address).empty();
  if (request.target == NavigationTarget::NewWindow) {
    // Only a window the player asked for, and then in the user's browser.
    return byPlayer && https ? NavigationDecision::OpenInBrowser : NavigationDecision::Refuse;
  }
  if (MayShow(request.address, builtInPages)) return NavigationDecision::Allow;
  // Another site: never inside a view, and out to the browser only where the
  // player clicked; a page cannot send him anywhere on its own.
  if (request.target == NavigationTarget::TopFrame && byPlayer && https) return NavigationDecision::OpenInBrowser;
  return NavigationDecision::Refuse;
}

ArrivalDecision DecideArrival(const std::u16string& address, const std::vector<std::u16string>& builtInPages) {
  return MayShow(address, builtInPages) ? ArrivalDecision::Keep : ArrivalDecision::Replace;
}

}  // namespace bv::ui
