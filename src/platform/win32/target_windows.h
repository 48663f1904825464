#pragma once
#include <windows.h>

#include <optional>

#include "platform/target_windows.h"

namespace bv::platform::win32 {

// What reading a process's mandatory integrity level gave.
struct LevelRead {
  std::optional<DWORD> level;  // the last part of its label's SID: 0x2000 medium, 0x3000 high
  // The process or its token could not be opened for want of access: the
  // system keeps a process of a lower level out of an elevated one's.
  bool denied = false;
};

// The target's level against ours. A target we may not even look into runs
// above us (or under another account, elevated), and its input is as closed
// to us: taken as higher, so that the player is told to match the two.
Integrity CompareIntegrity(const LevelRead& theirs, const LevelRead& ours);

class Win32TargetWindows final : public TargetWindows {
 public:
  WindowId Foreground() override;
  Integrity IntegrityAgainstOurs(WindowId window) override;
};

}  // namespace bv::platform::win32
