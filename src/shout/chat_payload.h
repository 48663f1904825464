#pragma once
// A chat line as the clipboard hands it to the game: UTF-8 bytes under
// CF_TEXT (the game reads that format as UTF-8, not in the system code page),
// ended by the two zero bytes of a UTF-16 NUL.

#include <string_view>

#include "platform/text_codec.h"
#include "platform/types.h"

namespace bv::shout {

using platform::Bytes;

// UTF-8 of the text, no byte-order mark, no terminator; empty for an empty
// text. A conversion that fails gives zero bytes, which paste as an empty
// text rather than as whatever the buffer held.
Bytes Utf8Encode(platform::TextCodec& codec, std::u16string_view text);

// The bytes placed on the clipboard for one non-empty line: its UTF-8 and two
// zero bytes.
Bytes ChatPayload(platform::TextCodec& codec, std::u16string_view line);

}  // namespace bv::shout
