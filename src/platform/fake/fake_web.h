#pragma once
// Web-browser controls in memory: they record where each control was placed
// and every navigation, and ask the program before each as the system's
// control does. Tests play the network and the player: a page loads or
// fails, a link is followed, a pop-up is asked for.

#include <map>
#include <string>
#include <vector>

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
  WebBrowser* control = nullptr;            // null once destroyed
};

class FakeWebBrowsers final : public WebBrowsers {
 public:
  static constexpr char16_t kProgramFile[] = u"C:\\Brelvox\\brelvox.exe";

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

  // --- the network and the player, on the control with this index ---
  // The page shown in the top frame loads, or fails.
  void Load(std::size_t view);
  void Fail(std::size_t view);
  // Something in the page asks to load `address`; the answer of the program.
  NavigationVerdict Request(std::size_t view, const NavigationRequest& request);
  // The server sends the top frame's page to `address`: the control asks
  // nobody, and reports the page loaded there.
  void Redirect(std::size_t view, const std::u16string& address);

 private:
  class View;
  std::vector<FakeWebView> views_;
  std::map<std::u16string, std::string> pages_;
  std::u16string programFile_ = kProgramFile;
  bool unavailable_ = false;
};

}  // namespace bv::platform
