#pragma once
#include "platform/target_windows.h"

namespace bv::platform::win32 {

class Win32TargetWindows final : public TargetWindows {
 public:
  WindowId Foreground() override;
  Integrity IntegrityAgainstOurs(WindowId window) override;
};

}  // namespace bv::platform::win32
