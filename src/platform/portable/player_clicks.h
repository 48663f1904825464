#pragma once
// The player's clicks in one web view, each the cause of at most one
// navigation that starts soon after it (NavigationCause::Player).

#include <cstdint>
#include <optional>

#include "platform/web_browser.h"

namespace bv::platform {

class PlayerClicks {
 public:
  void Clicked(std::uint64_t now) { last_ = now; }
  // True once per click, for a navigation at most kPlayerClickMs after it.
  bool Take(std::uint64_t now) {
    const bool recent = last_ && now >= *last_ && now - *last_ <= kPlayerClickMs;
    last_.reset();
    return recent;
  }

 private:
  std::optional<std::uint64_t> last_;
};

}  // namespace bv::platform
