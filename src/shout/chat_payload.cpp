#include "shout/chat_payload.h"

namespace bv::shout {

Bytes Utf8Encode(platform::TextCodec& codec, std::u16string_view text) {
  if (text.empty()) return {};
  // One UTF-16 code unit never yields more than three UTF-8 bytes.
  Bytes buffer(3 * text.size() + 1, 0);
  std::size_t written = codec.WideToMultiByte(platform::kCodePageUtf8, text, buffer.data(), buffer.size());
  // A failed conversion keeps the zeroed buffer: the game then pastes an
  // empty line rather than bytes in some other encoding.
  if (written != 0) buffer.resize(written);
  return buffer;
}

Bytes ChatPayload(platform::TextCodec& codec, std::u16string_view line) {
  Bytes bytes = Utf8Encode(codec, line);
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

}  // namespace bv::shout
