#pragma once
#include <cstdint>

namespace bv::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // A steady count of milliseconds from an arbitrary start.
  virtual std::uint64_t NowMilliseconds() = 0;
};

}  // namespace bv::platform
