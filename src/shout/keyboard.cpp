#include "shout/keyboard.h"

#include <algorithm>

#include "shout/key_sequences.h"

namespace bv::shout {
namespace vk = platform::vk;

// Shift, Ctrl and Alt are asked once each, their sides only when down: each
// read of the key state costs a round trip to the system under Wine.
std::vector<VirtualKey> Keyboard::ModifiersDown() {
  struct Sides {
    VirtualKey either, left, right;
  };
  constexpr Sides kPairs[] = {{vk::kShift, vk::kLShift, vk::kRShift},
                              {vk::kControl, vk::kLControl, vk::kRControl},
                              {vk::kMenu, vk::kLMenu, vk::kRMenu}};
  std::vector<VirtualKey> down;
  for (const Sides& pair : kPairs) {
    if (!input_.IsDown(pair.either)) continue;
    for (VirtualKey side : {pair.left, pair.right}) {
      if (input_.IsDown(side)) down.push_back(side);
    }
  }
  for (VirtualKey win : {vk::kLWin, vk::kRWin}) {
    if (input_.IsDown(win)) down.push_back(win);
  }
  // Released in the order of the sided list.
  std::vector<VirtualKey> ordered;
  for (VirtualKey m : platform::kSidedModifiers) {
    if (std::find(down.begin(), down.end(), m) != down.end()) ordered.push_back(m);
  }
  return ordered;
}

SendOutcome Keyboard::Send(std::string_view keys) {
  auto parsed = ParseSendKeys(keys);
  if (!parsed) return SendOutcome::Invalid;

  std::vector<VirtualKey> down = ModifiersDown();
  if (!down.empty() && !watching_) {
    // Before the first release: from here on the backend tells the user's
    // hands from our events.
    input_.WatchHeld();
    watching_ = true;
  }
  for (VirtualKey m : down) {
    if (std::find(released_.begin(), released_.end(), m) == released_.end()) released_.push_back(m);
  }
  std::vector<KeyEvent> plan = PlanSend(*parsed, down);
  std::size_t taken = input_.Inject(plan);
  if (taken >= plan.size()) return SendOutcome::Sent;
  // A Ctrl of ours left down would turn the user's next keys into shortcuts.
  std::vector<KeyEvent> undo = PlanUndoCutShort(plan, taken);
  if (!undo.empty()) input_.Inject(undo);
  return taken == 0 ? SendOutcome::Refused : SendOutcome::Partial;
}

void Keyboard::End() {
  if (!released_.empty()) {
    // A released modifier the user pressed again is down already: only those
    // still up and still held go down again.
    std::vector<VirtualKey> up;
    for (VirtualKey m : released_) {
      if (!input_.IsDown(m)) up.push_back(m);
    }
    std::vector<KeyEvent> restore = PlanRestore(up, input_.StillHeld(up));
    if (!restore.empty()) input_.Inject(restore);
    released_.clear();
  }
  if (watching_) {
    input_.StopWatching();
    watching_ = false;
  }
}

}  // namespace bv::shout
