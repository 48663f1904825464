#pragma once
// The embedded web-browser control. Navigation returns at once; the page
// loads in the control afterwards. The control asks before it loads anything
// in itself, a frame of it or a new window, tells where each page of it
// arrived, and when the top frame's page has loaded or failed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"
#include "platform/ui.h"

namespace bv::platform {

// Where an address would load: the control's own page, a frame inside that
// page, or a new window the page asks for.
enum class NavigationTarget { TopFrame, InnerFrame, NewWindow };

// Who asked: the program through Navigate; the page on its own (a script, a
// redirect of its own, a frame loading); or the player: the navigation to the
// link he clicked in that view (pressed and released there), within
// kPlayerClickMs of the click, once (platform/portable/player_clicks.h).
enum class NavigationCause { Program, Page, Player };

inline constexpr std::uint64_t kPlayerClickMs = 1000;

// What a stopped frame shows.
inline constexpr char16_t kBlankPage[] = u"about:blank";

struct NavigationRequest {
  std::u16string address;
  NavigationTarget target = NavigationTarget::TopFrame;
  NavigationCause cause = NavigationCause::Page;
};

enum class NavigationVerdict { Proceed, Cancel };

// A page arrived in the top frame or in a frame inside it: the address it
// ended up at, after any redirect, before it has finished loading.
struct PageArrival {
  std::u16string address;
  NavigationTarget frame = NavigationTarget::TopFrame;
};

struct WebBrowserEvents {
  // Before anything loads. Unset: new windows are cancelled, the rest proceeds.
  std::function<NavigationVerdict(const NavigationRequest&)> BeforeNavigate;
  // The top frame's page could not be loaded. The control's own error page
  // is never shown: the control keeps what it showed before.
  std::function<void(const std::u16string& address)> NavigateError;
  // Each page, in every frame, once it has arrived (a server's redirect is
  // never asked about in BeforeNavigate). Cancel stops it there: a frame then
  // shows the blank page, and so does the top frame unless the handler has
  // navigated it elsewhere. Unset: every page stays.
  std::function<NavigationVerdict(const PageArrival&)> PageArrived;
  // The top frame's page has loaded.
  std::function<void(const std::u16string& address)> PageLoaded;
};

// Whether the system has an HTML engine for the control.
enum class WebEngine { Present, Missing };

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  WebBrowserEvents on;
  // Missing: the control shows nothing, ignores navigation and raises no event.
  virtual WebEngine Engine() const = 0;
  virtual void Navigate(const std::u16string& address) = 0;
  // A hidden control still loads its page. Shown when created.
  virtual void SetVisible(bool visible) = 0;
};

class WebBrowsers {
 public:
  virtual ~WebBrowsers() = default;
  // A control placed in `parent` (a window or a panel, from its client area's
  // top left corner), clipped by it, over the parent's other children.
  // Never null: see WebBrowser::Engine.
  virtual std::unique_ptr<WebBrowser> Create(WindowId parent, const Placement& where) = 0;
  // The address of a page built into the program, by its file name:
  // ResourcePageAddress of the program's file.
  virtual std::u16string BuiltInPageAddress(const std::u16string& name) = 0;
  // That page's UTF-8 text; empty when the program holds no page of that name.
  virtual std::string BuiltInPageText(const std::u16string& name) = 0;
};

}  // namespace bv::platform
