#pragma once
// The clipboard as the means by which a chat line reaches the game: the
// player's contents saved and given back around the shout, our text offered
// for one reader. Called on the engine's thread only.

#include <cstdint>

#include "platform/types.h"

namespace bv::platform {

constexpr unsigned kCfText = 1;

enum class ClipboardAccess {
  Done,
  Busy,    // another program holds the clipboard open
  Failed,  // the system refused (out of memory, a format it would not take)
};

enum class ReadWait {
  ReadByTarget,  // the target's process took the text
  TimedOut,
};

class TransportClipboard {
 public:
  virtual ~TransportClipboard() = default;
  // Keeps a copy of every format the clipboard holds that can be copied,
  // replacing any copy kept before.
  virtual ClipboardAccess Save() = 0;
  // Empties the clipboard and offers payload under CF_TEXT, exactly these
  // bytes, handed over only when a program asks for them; marked so that the
  // clipboard history, cloud sync and clipboard monitors leave it alone. A
  // read by target's process is what WaitForRead waits for; a read by any
  // other program is answered too but does not count.
  virtual ClipboardAccess Offer(const Bytes& payload, WindowId target) = 0;
  // Waits up to timeoutMs for the target's read of the last offer; messages
  // sent to the engine's windows are answered meanwhile.
  virtual ReadWait WaitForRead(std::uint32_t timeoutMs) = 0;
  // Puts the saved copy back (an empty clipboard if nothing was held) and
  // forgets it. Done at once when nothing was saved.
  virtual ClipboardAccess Restore() = 0;
};

}  // namespace bv::platform
