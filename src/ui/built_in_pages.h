#pragma once
// The pages built into the program (HTML resources of the executable), by
// file name, and the guard every web view of the program runs under.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/web_browser.h"

namespace bv::ui {

// Product name, version and the community link: the banner without the site.
inline constexpr char16_t kBannerPage[] = u"banner.htm";
// Common chat commands of the game and of popular maps.
inline constexpr char16_t kCommandReferencePage[] = u"commands.htm";

// Lets each view load only what DecideNavigation allows, and opens what it
// hands to the user's browser there: at most one page a second, whatever the
// pages of all the views ask. Every page that arrives in a view, in any
// frame and at any time, is checked again where it ended up
// (DecideArrival): one that may not show is stopped, the view's own
// built-in page put in its place on top, the blank page in a frame.
class NavigationGuard {
 public:
  static constexpr std::uint64_t kOpeningIntervalMs = 1000;

  NavigationGuard(platform::WebBrowsers& browsers, platform::Shell& shell, platform::Clock& clock)
      : browsers_(browsers), shell_(shell), clock_(clock) {}
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

  // The guard must outlive the view. `ownPage`: the name of the built-in
  // page that stands in for the view's page.
  void Guard(platform::WebBrowser& view, const std::u16string& ownPage);
  platform::Shell& shell() { return shell_; }

 private:
  platform::NavigationVerdict Decide(const platform::NavigationRequest& request);
  platform::NavigationVerdict Arrived(platform::WebBrowser& view, const std::u16string& ownPage, bool& replacing,
                                      const platform::PageArrival& arrival);

  platform::WebBrowsers& browsers_;
  platform::Shell& shell_;
  platform::Clock& clock_;
  std::vector<std::u16string> ownPages_;
  std::optional<std::uint64_t> lastOpened_;
};

}  // namespace bv::ui
