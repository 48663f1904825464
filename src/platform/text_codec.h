#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bv::platform {

constexpr unsigned kCodePageUtf8 = 65001;
constexpr unsigned kCodePageGbk = 936;

// Conversion between UTF-16 text and a code page, shaped like the system's
// WideCharToMultiByte / MultiByteToWideChar with flags 0. A character the code
// page lacks becomes '?', as the system's default character.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Writes at most outSize bytes; returns the number written, 0 on failure
  // (including a buffer too small for the whole text).
  virtual std::size_t WideToMultiByte(unsigned codePage, std::u16string_view text,
                                      std::uint8_t* out, std::size_t outSize) = 0;
  virtual std::u16string MultiByteToWide(unsigned codePage, const std::uint8_t* bytes,
                                         std::size_t size) = 0;
};

}  // namespace bv::platform
