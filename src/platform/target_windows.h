#pragma once
// The window a shout is aimed at, as the desktop sees it. Any thread.

#include "platform/types.h"

namespace bv::platform {

enum class Integrity {
  NotHigher,  // our injected input reaches the window
  Higher,     // the window's process runs at a higher integrity level: the
              // system drops our injected input without a word
  Unknown,    // the levels could not be read (the window is gone)
};

class TargetWindows {
 public:
  virtual ~TargetWindows() = default;
  // The window that has the keyboard focus of the desktop; kNoWindow for none.
  virtual WindowId Foreground() = 0;
  // The window's process against ours.
  virtual Integrity IntegrityAgainstOurs(WindowId window) = 0;
};

}  // namespace bv::platform
