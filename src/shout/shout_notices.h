#pragma once
// What the player is told when a shout fails: the cause and what to do, in
// a tray balloon, at most once per cause in 30 seconds. A shout that went out
// tells nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "shout/shout_engine.h"

namespace bv::shout {

struct Notice {
  std::u16string title;
  std::u16string text;
};

// The notice for a result; none for a shout that went out or was stopped by
// the program's own end.
std::optional<Notice> NoticeFor(ShoutResult result);

class ShoutNotices {
 public:
  static constexpr std::uint64_t kQuietMs = 30000;

  ShoutNotices(platform::Clock& clock, std::function<void(const Notice&)> show)
      : clock_(clock), show_(std::move(show)) {}

  void Tell(ShoutResult result);

 private:
  platform::Clock& clock_;
  std::function<void(const Notice&)> show_;
  std::map<ShoutResult, std::uint64_t> lastShown_;
};

}  // namespace bv::shout
