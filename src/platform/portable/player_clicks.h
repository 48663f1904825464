#pragma once
// The player's clicks in one web view, each the cause of at most one
// navigation that starts soon after it (NavigationCause::Player).

#include <cstdint>

#include "platform/web_browser.h"

namespace bv::platform {

class PlayerClicks {
 public:
  void Clicked(std::uint64_t now) {
    clicked_ = true;
    clickedAt_ = now;
  }
  // True once per click, for a navigation at most kPlayerClickMs after it.
  bool Take(std::uint64_t now) {
    const bool recent = clicked_ && now >= clickedAt_ && now - clickedAt_ <= kPlayerClickMs;
    clicked_ = false;
    return recent;
  }

 private:
  // Two plain fields, not an optional: GCC's optimiser reads an optional
  // integer here as possibly uninitialised, and the optimised build treats
  // warnings as errors.
  bool clicked_ = false;
  std::uint64_t clickedAt_ = 0;
};

}  // namespace bv::platform
