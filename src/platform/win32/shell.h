#pragma once
// Web pages opened through the system's handler of https addresses.

#include "platform/shell.h"

namespace bv::platform::win32 {

// ShellExecuteEx with the verb "open" on the address itself: the handler
// registered for https gets it, and no program's command line is made of it.
class Win32Shell final : public Shell {
 public:
  ShellResult OpenWebPage(const std::u16string& address) override;
};

}  // namespace bv::platform::win32
