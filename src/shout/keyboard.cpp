#include "shout/keyboard.h"

#include <algorithm>

#include "shout/key_sequences.h"

namespace bv::shout {

// Each side asked on its own: where the system keeps the two sides and the
// key without a side apart (Wine), the side is the one that is up to date.
std::vector<VirtualKey> Keyboard::ModifiersDown() {
  std::vector<VirtualKey> down;
  for (VirtualKey m : platform::kSidedModifiers) {
    if (input_.IsDown(m)) down.push_back(m);
  }
  return down;
}

SendOutcome Keyboard::Send(std::string_view keys) {
  auto parsed = ParseSendKeys(keys);
  if (!parsed) return SendOutcome::Invalid;

  std::vector<VirtualKey> down = ModifiersDown();
  if (!down.empty() && !watching_) {
    // Before the first release: from here on the backend tells the user's
    // hands from our events.
    input_.WatchHeld(down);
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
    // Asked of the backend's watch, not of the key state: while it watches,
    // our own events reach the key state later than we could read it. A key
    // the user pressed again meanwhile gets a second key-down, which is
    // harmless (the system takes it as a repeat).
    std::vector<KeyEvent> restore = PlanRestore(released_, input_.StillHeld(released_));
    if (!restore.empty()) input_.Inject(restore);
    released_.clear();
  }
  if (watching_) {
    input_.StopWatching();
    watching_ = false;
  }
}

}  // namespace bv::shout
