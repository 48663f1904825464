#pragma once
#include <cstdint>
#include <vector>

namespace bv::platform {

using Bytes = std::vector<std::uint8_t>;

// An opaque window handle as the core sees it; 0 is "no window".
using WindowId = std::uintptr_t;
constexpr WindowId kNoWindow = 0;

}  // namespace bv::platform
