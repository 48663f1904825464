#pragma once
// Web-browser controls in memory: they record where each control was placed
// and every navigation, and ask the program before each as the system's
// control does. Tests play the network and the player: a page loads, fails
// or arrives where a redirect took it, the player clicks, a link is
// followed, a pop-up is asked for.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/portable/player_clicks.h"
#include "platform/portable/pop_up_rule.h"
#include "platform/portable/web_address.h"
#include "platform/web_browser.h"

namespace bv::platform {

struct FakeWebView {
  WindowId parent = kNoWindow;
  Placement where;
  bool live = true;
  bool engine = true;  // false: created while no web-browser control was available
  bool visible = true;
  std::vector<std::u16string> navigations;  // every address the program asked for, shown or not
  std::u16string shown;                     // the address loading or loaded in the top frame
  bool arrived = false;                     // the top frame's page has arrived at `shown`
  WebBrowser* control = nullptr;            // null once destroyed
  PlayerClicks clicks;                      // as the system's backend keeps them for the view
};

class FakeWebBrowsers final : public WebBrowsers {
 public:
  static constexpr char16_t kProgramFile[] = u"C:\\Brelvox\\brelvox.exe";
  // Where the pointer is over no view.
  static constexpr std::size_t kNoView = static_cast<std::size_t>(-1);

  explicit FakeWebBrowsers(Clock& clock) : clock_(clock) {}

  std::unique_ptr<WebBrowser> Create(WindowId parent, const Placement& where) override;
  std::u16string BuiltInPageAddress(const std::u16string& name) override {
    return ResourcePageAddress(programFile_, name);
  }
  std::string BuiltInPageText(const std::u16string& name) override;

  // As on a system without an HTML engine: controls show nothing.
  void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }
  void SetBuiltInPage(const std::u16string& name, std::string text) { pages_[name] = std::move(text); }
  // Where the program lies.
  void SetProgramFile(std::u16string path) { programFile_ = std::move(path); }
  // Every control ever created, in order, the destroyed ones included.
  const std::vector<FakeWebView>& views() const { return views_; }
  std::size_t LiveCount() const;
  // Every navigation of every control, in order.
  std::vector<std::u16string> AllNavigations() const;

  // --- the network, on the control with this index ---
  // The page shown in the top frame loads (arriving first if it has not),
  // or fails.
  void Load(std::size_t view);
  void Fail(std::size_t view);
  // A page of the top frame or of a frame inside it arrives at `address`,
  // where any redirect took it, and the program is told. Returns what that
  // frame then shows.
  std::u16string Arrive(std::size_t view, NavigationTarget frame, const std::u16string& address);
  // The server sends the top frame's page to `address`: the control asks
  // nobody, and the page arrives there.
  void Redirect(std::size_t view, const std::u16string& address) { Arrive(view, NavigationTarget::TopFrame, address); }

  // --- the page and the player ---
  // Something in the page asks to load `address` with the cause given; the
  // answer of the program.
  NavigationVerdict Request(std::size_t view, const NavigationRequest& request);
  // The player's mouse button goes down or up over a view (kNoView: over
  // anything else); `link`: the address of the link under the pointer.
  void Press(std::size_t view, MouseButton button = MouseButton::Left);
  void Release(std::size_t view, const std::u16string& link = {}, MouseButton button = MouseButton::Left);
  void Click(std::size_t view, const std::u16string& link) {
    Press(view);
    Release(view, link);
  }
  // The page navigates its top frame or a frame, by a link or a script of
  // its own, the cause as the system's backend tells it: the player's only
  // for the link he has just clicked in that view's top frame.
  NavigationVerdict FollowLink(std::size_t view, NavigationTarget frame, const std::u16string& address);
  // The page asks for a window or an HTML dialog; the new-window rule first,
  // then the program, as with the system's control.
  NavigationVerdict PopUp(std::size_t view, const std::u16string& address, PopUpKind kind, PopUpOrigin origin);

 private:
  class View;
  std::vector<FakeWebView> views_;
  std::map<std::u16string, std::string> pages_;
  std::u16string programFile_ = kProgramFile;
  bool unavailable_ = false;
  Clock& clock_;
};

}  // namespace bv::platform
