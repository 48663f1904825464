#pragma once
#include <cstdint>

#include "platform/keys.h"
#include "platform/types.h"

namespace bv::platform {

// Modifier mask of a system-wide hotkey.
namespace mod {
constexpr unsigned kAlt = 1, kControl = 2, kShift = 4, kWin = 8;
constexpr unsigned kNoRepeat = 0x4000;  // one message per press, not per auto-repeat
}  // namespace mod

enum class HotKeyRegistration {
  Registered,
  Conflict,  // the combination is registered already, by us or another program
  Failed,    // refused for another reason (no window, invalid key)
};

// What the hidden window passes on for one id.
class HotKeyTarget {
 public:
  virtual ~HotKeyTarget() = default;
  virtual void OnHotKey() = 0;  // one WM_HOTKEY for the id
  virtual void OnTimer() = 0;   // the id's timer ticked
};

// System-wide hotkeys, all delivered to one hidden message-only window of the
// program. Each user attaches under an id of its own, which names its
// combination and its timer. Everything runs on the user-interface thread.
class HotKeys {
 public:
  virtual ~HotKeys() = default;
  // A new id whose messages reach target; 0 when the hidden window cannot be
  // made (every later call with 0 does nothing).
  virtual int Attach(HotKeyTarget& target) = 0;
  // The id's combination and timer end with it.
  virtual void Detach(int id) = 0;
  virtual HotKeyRegistration Register(int id, unsigned modifiers, std::uint32_t key) = 0;
  virtual void Unregister(int id) = 0;  // result not reported
  virtual void StartTimer(int id, unsigned milliseconds) = 0;
  virtual void StopTimer(int id) = 0;
  // The key's physical state right now, whichever program has the focus.
  // Some systems leave it up for the key-down that fired a hotkey.
  virtual bool IsKeyDown(std::uint32_t key) = 0;
  // How long a held key waits before its first auto-repeat.
  virtual unsigned RepeatDelayMilliseconds() = 0;
};

}  // namespace bv::platform
