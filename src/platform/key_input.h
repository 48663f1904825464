#pragma once
// The keyboard as the shout engine drives it: raw key events in, the system's
// key state out. Called on the engine's thread only.

#include <cstddef>
#include <vector>

#include "platform/keys.h"
#include "platform/types.h"

namespace bv::platform {

// What the watch of the user's keys knows of his modifiers.
enum class HeldWatch {
  // The watch saw every key event of his since the run began: keys lists
  // the modifiers he holds.
  Watched,
  // No watch was in place throughout: none could be installed, or the system
  // removed it (Windows does so, silently, with a hook slow to answer). keys
  // is empty; what he holds cannot be told.
  Unknown,
};

struct HeldModifiers {
  HeldWatch watch = HeldWatch::Unknown;
  std::vector<VirtualKey> keys;
};

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Puts the events into the system's input stream, in order, as one batch;
  // returns how many the system took (fewer when it refused the rest). While
  // the user's keys are watched, a modifier key event of his that comes
  // while the batch goes in, or since HoldUsersModifiers, is held back and
  // put in right after it: wherever another low-level hook is present
  // (Windows) or always (Wine), the system may put his events between ours,
  // and his Shift pressed during our Enter would open the all-players chat,
  // his Ctrl let go between our Ctrl-down and V make our paste a plain V.
  virtual std::size_t Inject(const std::vector<KeyEvent>& events) = 0;
  // From now to the end of the next Inject, the user's modifier key events
  // are held back as during a batch, so that what the caller reads of the
  // modifiers in between stays true until its batch is in.
  virtual void HoldUsersModifiers() = 0;
  // The key as the system sees it now, our own injected events included.
  virtual bool IsDown(VirtualKey key) = 0;

  // Readies what the watch needs, ahead of the first shout (when shouting
  // is switched on), without watching yet: every key the user types would
  // wait for the watch, so it is in place only during a run.
  virtual void PrepareToWatch() = 0;
  // Begins a run: the watch is put in place (again, if the system removed
  // it), and learns anew which modifiers the user holds. Call it before reading which
  // modifiers are down, then tell the read to NoteHeldAtRead: a key event of
  // his after this call is the watch's to see, whenever it came.
  virtual void WatchHeld() = 0;
  // The modifiers down at a read made after WatchHeld. Those the watch saw
  // no event of since are taken as he held them at the read.
  virtual void NoteHeldAtRead(const std::vector<VirtualKey>& down) = 0;
  // The modifiers the user holds now, per the watch.
  virtual HeldModifiers HeldByUser() = 0;
  // Removes the watch: the run ended, or shouting is switched off.
  virtual void StopWatching() = 0;

  // Returns once the thread of window has come back to its message loop
  // twice since the call (false: it did not answer in a bounded time), which
  // is as near as the system lets another program tell that the input
  // injected before was handled. Messages sent to the engine's windows are
  // answered meanwhile.
  virtual bool WaitUntilTaken(WindowId window) = 0;
};

}  // namespace bv::platform
