#include "ui/navigation_policy.h"

#include <algorithm>

#include "ui/publisher.h"

namespace bv::ui {
namespace {

using platform::NavigationCause;
using platform::NavigationTarget;

char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Without the fragment: a jump inside a page is the page itself.
std::u16string_view WithoutFragment(std::u16string_view address) {
  return address.substr(0, std::min(address.size(), address.find(u'#')));
}

constexpr std::u16string_view kHttps = u"https://";

bool IsHttps(std::u16string_view address) { return StartsWithIgnoringAsciiCase(address, kHttps); }

// The host of an https address, or empty where the authority carries user
// information or a port other than https's own: such an address is no
// page of a host we know. The control reads a backslash as a slash.
std::u16string_view HttpsHost(std::u16string_view address) {
  if (!IsHttps(address)) return {};
  std::u16string_view rest = address.substr(kHttps.size());
  std::u16string_view authority = rest.substr(0, std::min(rest.size(), rest.find_first_of(u"/\\?#")));
  if (authority.find(u'@') != std::u16string_view::npos) return {};
  const std::size_t colon = authority.find(u':');
  if (colon == std::u16string_view::npos) return authority;
  if (authority.substr(colon + 1) != u"443") return {};
  return authority.substr(0, colon);
}

bool IsBuiltInPage(std::u16string_view address, const std::vector<std::u16string>& builtInPages) {
  const std::u16string_view page = WithoutFragment(address);
  if (EqualIgnoringAsciiCase(page, u"about:blank")) return true;
  return std::any_of(builtInPages.begin(), builtInPages.end(),
                     [&](const std::u16string& own) { return EqualIgnoringAsciiCase(page, own); });
}

}  // namespace

bool IsPublisherSitePage(const std::u16string& address) {
  const std::u16string_view host = HttpsHost(address);
  return !host.empty() && EqualIgnoringAsciiCase(host, publisher::kSiteHost);
}

NavigationDecision DecideNavigation(const platform::NavigationRequest& request,
                                    const std::vector<std::u16string>& builtInPages) {
  const bool https = !HttpsHost(request.address).empty();
  if (request.target == NavigationTarget::NewWindow) {
    // Only a window the player asked for, and then in the user's browser.
    return request.cause == NavigationCause::Player && https ? NavigationDecision::OpenInBrowser
                                                            : NavigationDecision::Refuse;
  }
  if (IsBuiltInPage(request.address, builtInPages)) return NavigationDecision::Allow;
  if (!https) return NavigationDecision::Refuse;
  if (request.target == NavigationTarget::InnerFrame) return NavigationDecision::Allow;
  if (IsPublisherSitePage(request.address)) return NavigationDecision::Allow;
  // Another site in the view itself: a link the player followed goes to the
  // browser; the program never sends a view there.
  return request.cause == NavigationCause::Program ? NavigationDecision::Refuse : NavigationDecision::OpenInBrowser;
}

}  // namespace bv::ui
