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

// What the hidden window's procedure passes on to its owner.
class HotKeyTarget {
 public:
  virtual ~HotKeyTarget() = default;
  virtual void OnHotKey() = 0;        // one WM_HOTKEY, whatever its id
  virtual void OnTimer() = 0;         // the window's timer ticked
};

// System-wide hotkeys, delivered to hidden message-only windows of the dialog
// class. Everything runs on the user-interface thread.
class HotKeys {
 public:
  virtual ~HotKeys() = default;
  // A hidden, never shown message-only window; kNoWindow on failure.
  virtual WindowId CreateHiddenWindow() = 0;
  virtual void DestroyHiddenWindow(WindowId window) = 0;
  // Routes the window's messages to target; nullptr restores its own procedure.
  virtual void SetTarget(WindowId window, HotKeyTarget* target) = 0;
  virtual HotKeyRegistration Register(WindowId window, int id, unsigned modifiers, std::uint32_t key) = 0;
  virtual void Unregister(WindowId window, int id) = 0;  // result not reported
  virtual void StartTimer(WindowId window, unsigned milliseconds) = 0;
  virtual void StopTimer(WindowId window) = 0;
  // The key's physical state right now, whichever program has the focus.
  // Some systems leave it up for the key-down that fired a hotkey.
  virtual bool IsKeyDown(std::uint32_t key) = 0;
  // How long a held key waits before its first auto-repeat.
  virtual unsigned RepeatDelayMilliseconds() = 0;
};

}  // namespace bv::platform
