#pragma once
// The keyboard as the shout engine drives it: raw key events in, the system's
// key state out. Called on the engine's thread only.

#include <cstddef>
#include <vector>

#include "platform/keys.h"
#include "platform/types.h"

namespace bv::platform {

// What a watch of held keys knows of the user's modifiers.
enum class HeldWatch {
  // The watch saw his modifier key events: keys lists the modifiers he holds.
  Watched,
  // No watch was in place (none was asked for, or it could not start): keys
  // is empty.
  Missed,
};

struct HeldModifiers {
  HeldWatch watch = HeldWatch::Missed;
  std::vector<VirtualKey> keys;
};

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Puts the events into the system's input stream, in order, as one batch;
  // returns how many the system took (fewer when it refused the rest). While
  // held keys are watched, a modifier key event of the user's that comes
  // while the batch goes in is held back and put in right after it: where
  // the system may put his events between ours (Wine), his Ctrl let go
  // between our Ctrl-down and V would turn our paste into a plain V.
  virtual std::size_t Inject(const std::vector<KeyEvent>& events) = 0;
  // The key as the system sees it now, our own injected events included.
  virtual bool IsDown(VirtualKey key) = 0;

  // Gets ready to watch held keys, ahead of the first shout: where watching
  // needs a thread of its own, the first WatchHeld would otherwise wait for
  // it to start, and a key let go meanwhile would go unseen.
  virtual void PrepareToWatch() = 0;
  // From WatchHeld to StopWatching the backend tells the modifiers the user
  // holds with his hands from the state our injected events leave, starting
  // from heldNow, the modifiers down when the caller last read them. Call it
  // before injecting the release of a key the user holds.
  virtual void WatchHeld(const std::vector<VirtualKey>& heldNow) = 0;
  // The modifiers the user holds now, per the watch.
  virtual HeldModifiers HeldByUser() = 0;
  virtual void StopWatching() = 0;

  // Returns once the thread of window has come back to its message loop
  // twice since the call (false: it did not answer in a bounded time), which
  // is as near as the system lets another program tell that the input
  // injected before was handled. Messages sent to the engine's windows are
  // answered meanwhile.
  virtual bool WaitUntilTaken(WindowId window) = 0;
};

}  // namespace bv::platform
