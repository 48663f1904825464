#pragma once
#include <cstdint>
#include <string>

namespace bv::platform {

// The keyboard layout's names of keys, as MapVirtualKeyA and GetKeyNameTextA
// give them.
class KeyNames {
 public:
  virtual ~KeyNames() = default;
  // The scan code of a virtual key (map type 0); 0 when there is none.
  virtual std::uint32_t ScanCode(std::uint32_t virtualKey) = 0;
  // The name for a key message's lParam (scan code in bits 16..23, extended
  // bit 24), at most bufferSize - 1 characters; empty when the layout has none.
  virtual std::u16string KeyName(std::int32_t keyLParam, int bufferSize) = 0;
};

}  // namespace bv::platform
