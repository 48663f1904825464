#pragma once
// The embedded web-browser control. Navigation returns at once; the page
// loads in the control afterwards and the program neither waits for it nor
// hears about it.

#include <memory>
#include <string>

#include "platform/types.h"
#include "platform/ui.h"

namespace bv::platform {

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  virtual void Navigate(const std::u16string& address) = 0;
  virtual void Navigate2(const std::u16string& address) = 0;
};

class WebBrowsers {
 public:
  virtual ~WebBrowsers() = default;
  // A control placed in `parent` (a window or a panel, twips from its client
  // area's top left corner), clipped by it. Never null: where the system has
  // no web-browser control the result shows nothing and ignores navigation,
  // so the parent's own background shows through.
  virtual std::unique_ptr<WebBrowser> Create(WindowId parent, const Placement& where) = 0;
};

}  // namespace bv::platform
