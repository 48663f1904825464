#pragma once
// The system's WebBrowser control, hosted in-place by a small OLE container
// of our own.

#include <windows.h>

#include "platform/web_browser.h"
#include "platform/win32/handles.h"

namespace bv::platform::win32 {

// Initialises OLE on this thread for the first control and ends it with
// itself: construct and destroy it on the user-interface thread, after every
// control it made is gone. With the first control it also turns on the
// control's locks for the process and starts watching the thread's mouse
// presses and releases (NavigationCause::Player).
class Win32WebBrowsers final : public WebBrowsers {
 public:
  Win32WebBrowsers() = default;
  ~Win32WebBrowsers() override;
  Win32WebBrowsers(const Win32WebBrowsers&) = delete;
  Win32WebBrowsers& operator=(const Win32WebBrowsers&) = delete;

  std::unique_ptr<WebBrowser> Create(WindowId parent, const Placement& where) override;
  std::u16string BuiltInPageAddress(const std::u16string& name) override;
  std::string BuiltInPageText(const std::u16string& name) override;

 private:
  // The player's presses and releases, on this thread's mouse messages.
  UniqueHook clickHook_;
  bool oleInitialised_ = false;
  bool oleTried_ = false;
};

}  // namespace bv::platform::win32
