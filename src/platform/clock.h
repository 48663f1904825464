#pragma once
#include <cstdint>

namespace bv::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Blocks the calling (user-interface) thread.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace bv::platform
