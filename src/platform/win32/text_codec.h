#pragma once
#include "platform/text_codec.h"

namespace bv::platform::win32 {

class Win32TextCodec final : public TextCodec {
 public:
  std::size_t WideToMultiByte(unsigned codePage, std::u16string_view text, std::uint8_t* out,
                              std::size_t outSize) override;
  std::u16string MultiByteToWide(unsigned codePage, const std::uint8_t* bytes,
                                 std::size_t size) override;
};

}  // namespace bv::platform::win32
