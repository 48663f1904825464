#pragma once
#include <cstdint>
#include <functional>

#include "platform/keys.h"
#include "platform/types.h"

namespace bv::platform {

// Modifier mask of a system-wide hotkey.
namespace mod {
constexpr unsigned kAlt = 1, kControl = 2, kShift = 4, kWin = 8;
constexpr unsigned kNoRepeat = 0x4000;  // one message per press, not per auto-repeat
// The bits that make a combination; the rest are requests about it.
constexpr unsigned kCombination = kAlt | kControl | kShift | kWin;
}  // namespace mod

enum class HotKeyRegistration {
  Registered,
  Conflict,  // the combination is registered already, by us or another program
  Failed,    // refused for another reason (no window, invalid key)
};

// What the hidden window passes on for one id.
// Whether a press made with this window in front belongs where it was caught.
using BelongsHere = std::function<bool(WindowId front)>;

class HotKeyTarget {
 public:
  virtual ~HotKeyTarget() = default;
  virtual void OnHotKey() = 0;  // one WM_HOTKEY for the id
  virtual void OnTimer() = 0;   // the id's timer ticked
  // The id's registered combination, caught (see HotKeys::Catch), was just
  // pressed where it does not belong. Let go of it here and the press goes
  // on to the window in front as a key.
  virtual void OnPressedElsewhere() = 0;
  // The key of a caught press (one kept from the window in front) was let
  // go. The system's key state never saw that press: this is the only word
  // of its release.
  virtual void OnCaughtReleased() = 0;
};

// System-wide hotkeys, all delivered to one hidden message-only window of the
// program. Each user attaches under an id of its own, which names its
// combination and its timer. Everything runs on the user-interface thread,
// except where a call says otherwise.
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
  // Catching, for a combination that belongs to some windows only (the
  // game's): the system may bring a window forward without a note (Wine
  // does, between two other programs' windows), so the registration can be
  // behind the window in front at a press. From now on each press of the
  // id's combination is decided at the press by belongsHere(front), asked on
  // another thread within the press with the window in front read once for
  // the whole decision (it must be quick and touch nothing of this thread's). Where it belongs and the combination is not registered,
  // the press is kept from the window in front and delivered as the id's
  // hotkey, once per press. Where it does not belong and the combination is
  // registered, the target's OnPressedElsewhere runs on this thread before
  // the press goes on, so that what it lets go reaches the window in front.
  // Anything else goes on as the system has it. Ends with StopCatching or
  // Detach.
  virtual void Catch(int id, unsigned modifiers, std::uint32_t key, BelongsHere belongsHere) = 0;
  virtual void StopCatching(int id) = 0;
  // Puts the catching back in place: Windows removes a low-level hook that
  // answered too slowly, without a word (Wine never does). Called at each
  // switch to the windows the caught combinations belong to; a hotkey
  // message of a caught id whose press the catching did not see puts it back
  // as well.
  virtual void RenewCatching() = 0;
  virtual void StartTimer(int id, unsigned milliseconds) = 0;
  virtual void StopTimer(int id) = 0;
  // The key's physical state right now, whichever program has the focus.
  // Some systems leave it up for the key-down that fired a hotkey.
  virtual bool IsKeyDown(std::uint32_t key) = 0;
  // How long a held key waits before its first auto-repeat.
  virtual unsigned RepeatDelayMilliseconds() = 0;
};

}  // namespace bv::platform
