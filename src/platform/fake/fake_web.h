#pragma once
// Web-browser controls in memory: they record where each control was placed
// and every navigation.

#include <string>
#include <vector>

#include "platform/web_browser.h"

namespace bv::platform {

struct FakeWebView {
  WindowId parent = kNoWindow;
  Placement where;
  bool live = true;
  bool engine = true;  // false: created while no web-browser control was available
  std::vector<std::u16string> navigations;  // "Navigate <address>", "Navigate2 <address>"
};

class FakeWebBrowsers final : public WebBrowsers {
 public:
  std::unique_ptr<WebBrowser> Create(WindowId parent, const Placement& where) override;

  // As on a system without an HTML engine: controls show nothing.
  void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }
  // Every control ever created, in order, the destroyed ones included.
  const std::vector<FakeWebView>& views() const { return views_; }
  std::size_t LiveCount() const;
  // Every navigation of every control, in order.
  std::vector<std::u16string> AllNavigations() const;

 private:
  class View;
  std::vector<FakeWebView> views_;
  bool unavailable_ = false;
};

}  // namespace bv::platform
