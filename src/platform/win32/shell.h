#pragma once
// Programs started without a command shell.

#include "platform/shell.h"

namespace bv::platform::win32 {

// Finds the program in the Windows and system folders only, never in the
// current or the program's folder, and starts it with CreateProcess.
class Win32Shell final : public Shell {
 public:
  bool Start(const std::u16string& program, const std::u16string& argument, ShowCommand show) override;
};

}  // namespace bv::platform::win32
