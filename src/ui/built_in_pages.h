#pragma once
// The pages built into the program (HTML resources of the executable), by
// file name, and the guard every web view of the program runs under.

#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/web_browser.h"

namespace bv::ui {

// Product name, version and the community link: the banner without the site.
inline constexpr char16_t kBannerPage[] = u"banner.htm";
// Common chat commands of the game and of popular maps.
inline constexpr char16_t kCommandReferencePage[] = u"commands.htm";

// Lets the view load only what DecideNavigation allows; what it hands to the
// user's browser is opened there.
void GuardNavigation(platform::WebBrowser& view, platform::WebBrowsers& browsers, platform::Shell& shell);

}  // namespace bv::ui
