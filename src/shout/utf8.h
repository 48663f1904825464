#pragma once
// A chat line as UTF-8 bytes on the clipboard under CF_TEXT: the game reads
// that format as UTF-8, not in the system code page.

#include <string_view>

#include "platform/desktop.h"

namespace bv::shout {

using platform::Bytes;
using platform::WindowId;

enum class ClipboardFill {
  Filled,      // the clipboard holds the bytes under the format
  EmptyText,   // nothing to place; memory and clipboard untouched
  NoMemory,    // allocation failed; clipboard untouched
  LockFailed,  // block freed; clipboard untouched
  Busy,        // another program kept the clipboard open; block freed
  Refused,     // the clipboard was emptied but refused the block; block freed
};

// UTF-8 of the text, no byte-order mark, no terminator; empty for an empty text.
Bytes Utf8Encode(platform::TextCodec& codec, std::u16string_view text);

// Appends the two zero bytes of a UTF-16 NUL to bytes and places them under
// CF_TEXT. An empty array is refused before anything is touched.
ClipboardFill ClipboardSetText(platform::Desktop& desktop, WindowId owner, Bytes& bytes);

ClipboardFill ClipboardSetBytes(platform::Desktop& desktop, WindowId owner, const Bytes& bytes,
                                unsigned format);

}  // namespace bv::shout
