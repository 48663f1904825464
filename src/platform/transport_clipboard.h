#pragma once
// The clipboard as the means by which a chat line reaches the game: the
// player's contents saved and given back around the shout, our text offered
// for one reader. Beside that, the player's own copies and pastes, on the
// same thread so that they never come inside a shout. Called on the engine's
// thread only.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace bv::platform {

constexpr unsigned kCfText = 1;
constexpr unsigned kCfUnicodeText = 13;

enum class ClipboardAccess {
  Done,
  Partial,  // Save only: some of the player's formats could not be kept
  Busy,     // another program holds the clipboard open
  Failed,   // the system refused (out of memory, a format it would not take),
            // or, to Save, the clipboard's owner did not answer
};

enum class ReadWait {
  ReadByTarget,  // the text was rendered for the target's process
  // The text was rendered for another program, or for a reader that opened
  // the clipboard without a window and cannot be told: the target's own
  // read, if it comes, takes the rendered text and is not seen.
  ReadElsewhere,
  TimedOut,
};

struct ClipboardText {
  ClipboardAccess access = ClipboardAccess::Failed;
  std::u16string text;  // when Done
};

class TransportClipboard {
 public:
  virtual ~TransportClipboard() = default;
  // Keeps a copy of the formats the clipboard holds that can be copied,
  // leaving out those the system makes from another by itself. Bounded:
  // Failed, touching nothing, when the clipboard's owner does not answer (it
  // would hold up every read and the emptying); formats beyond the size
  // limits or the time allowed are left out (Partial). A copy not yet given
  // back is kept instead while the clipboard still holds our offer;
  // otherwise it is replaced.
  virtual ClipboardAccess Save() = 0;
  // Empties the clipboard and offers payload under CF_TEXT, exactly these
  // bytes, handed over only when a program asks for them; marked so that the
  // clipboard history, cloud sync and clipboard monitors leave it alone.
  // WaitForRead tells whether the text went to target's process or to
  // another reader.
  virtual ClipboardAccess Offer(const Bytes& payload, WindowId target) = 0;
  // Waits up to timeoutMs for the first read of the last offer; messages
  // sent to the engine's windows are answered meanwhile.
  virtual ReadWait WaitForRead(std::uint32_t timeoutMs) = 0;
  // Puts the saved copy back (an empty clipboard if nothing was held) and
  // forgets it. Done at once, touching nothing, when nothing was saved, and
  // when the clipboard no longer holds our offer: what another program put
  // there since is newer than the copy.
  virtual ClipboardAccess Restore() = 0;

  // The player's copy: empties the clipboard and puts text there under
  // CF_UNICODETEXT at once, unmarked (the player may want it in the
  // clipboard history), to stay after the program ends. A copy of the
  // player's clipboard still to be given back is dropped: this is newer.
  virtual ClipboardAccess PutText(const std::u16string& text) = 0;
  // The clipboard's text (CF_UNICODETEXT, up to its first NUL); Failed when
  // it holds none, or more than maxUnits.
  virtual ClipboardText ReadText(std::size_t maxUnits) = 0;
};

}  // namespace bv::platform
