#pragma once
// What the program's web views may load. Inside a view: the publisher's site
// over https, the pages built into the program and the blank page. A link
// the player follows to any other https address opens in the user's web
// browser instead; everything else, and every pop-up, is refused.

#include <string>
#include <vector>

#include "platform/web_browser.h"

namespace bv::ui {

enum class NavigationDecision { Allow, OpenInBrowser, Refuse };

// `builtInPages`: the addresses of the program's own pages.
NavigationDecision DecideNavigation(const platform::NavigationRequest& request,
                                    const std::vector<std::u16string>& builtInPages);

// An https address on the publisher's site, the host of the pages shown
// inside the program.
bool IsPublisherSitePage(const std::u16string& address);

}  // namespace bv::ui
