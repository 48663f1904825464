#pragma once
// What the program's web views may load and show. Inside a view: the
// publisher's site over https, the pages built into the program and the
// blank page; in a frame, the same. Another https address opens in the
// user's web browser, and only where the player clicked in the view just
// before; everything else, a page's own pop-ups and its own jumps to other
// sites included, is refused. A page that arrived anywhere else (a server's
// redirect is asked about nowhere) is replaced.

#include <string>
#include <vector>

#include "platform/web_browser.h"

namespace bv::ui {

enum class NavigationDecision { Allow, OpenInBrowser, Refuse };

// `builtInPages`: the addresses of the program's own pages.
NavigationDecision DecideNavigation(const platform::NavigationRequest& request,
                                    const std::vector<std::u16string>& builtInPages);

enum class ArrivalDecision { Keep, Replace };

// A page that arrived in a view's top frame or a frame inside it, at its
// final address.
ArrivalDecision DecideArrival(const std::u16string& address, const std::vector<std::u16string>& builtInPages);

// An https address on the publisher's site, the host of the pages shown
// inside the program.
bool IsPublisherSitePage(const std::u16string& address);

}  // namespace bv::ui
