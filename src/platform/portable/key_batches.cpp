#include "platform/portable/key_batches.h"

#include <algorithm>
#include <cstddef>

namespace bv::platform {

std::size_t SendWithOneRetry(const std::vector<KeyEvent>& events, const SendBatch& send) {
  if (events.empty()) return 0;
  std::size_t taken = std::min(send(events), events.size());
  if (taken < events.size()) {
    const std::vector<KeyEvent> rest(events.begin() + static_cast<std::ptrdiff_t>(taken), events.end());
    taken += std::min(send(rest), rest.size());
  }
  return taken;
}

PutBack PutBackUsersKeys(const std::vector<KeyEvent>& held, const SendBatch& send) {
  const std::size_t put = SendWithOneRetry(held, send);
  if (put >= held.size()) return PutBack::Whole;
  std::vector<KeyEvent> releases;
  for (std::size_t i = put; i < held.size(); ++i) {
    if (!held[i].down) releases.push_back(held[i]);
  }
  SendWithOneRetry(releases, send);
  return PutBack::Lost;
}

}  // namespace bv::platform
