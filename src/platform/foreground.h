#pragma once
// The window in the foreground as the user-interface thread follows it: which
// one it is, what it is, and a note each time another one comes forward.

#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"

namespace bv::platform {

// What tells one program's window from another's.
struct WindowFacts {
  std::u16string className;
  std::u16string title;
  bool topLevel = false;  // no parent window (an owner is allowed)
};

// Which switches of the foreground the system tells of.
enum class SwitchNotes {
  Every,  // each window that comes forward (Windows)
  // Some come without a note: Wine raises none for a switch between two
  // other programs' windows. What a press means must then be decided where
  // it lands.
  Some,
};

// Ends the notes when destroyed.
class ForegroundWatch {
 public:
  virtual ~ForegroundWatch() = default;
};

class Foreground {
 public:
  virtual ~Foreground() = default;
  // The window in the foreground now; kNoWindow while none is (in the
  // middle of a switch).
  virtual WindowId Current() = 0;
  // Empty facts for a window that no longer exists.
  virtual WindowFacts Facts(WindowId window) = 0;
  // `changed` runs on this thread, from its message loop, soon after another
  // window comes to the foreground, for as long as the watch lives. Nothing
  // runs while the foreground stays where it is. Null when the system cannot
  // report the changes.
  virtual std::unique_ptr<ForegroundWatch> Watch(std::function<void()> changed) = 0;
  virtual SwitchNotes Notes() = 0;
};

}  // namespace bv::platform
