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

// Every injection of a run goes through here, so that End knows which
// modifiers our events left down (a batch cut short in its releases).
std::size_t Keyboard::Inject(const std::vector<KeyEvent>& events) {
  if (events.empty()) return 0;
  std::size_t taken = input_.Inject(events);
  if (watching_) ours_ = ModifiersAfter(std::move(ours_), events, taken);
  return taken;
}

SendOutcome Keyboard::Send(std::string_view keys) {
  auto parsed = ParseSendKeys(keys);
  if (!parsed) return SendOutcome::Invalid;

  std::vector<VirtualKey> down = ModifiersDown();
  if (!down.empty() && !watching_) {
    // Before the first release: from here on the backend tells the user's
    // hands from our events and keeps his modifiers out of our batches.
    input_.WatchHeld(down);
    watching_ = true;
    ours_ = down;
  }
  for (VirtualKey m : down) {
    if (std::find(released_.begin(), released_.end(), m) == released_.end()) released_.push_back(m);
  }
  std::vector<KeyEvent> plan = PlanSend(*parsed, down);
  std::size_t taken = Inject(plan);
  if (taken >= plan.size()) return SendOutcome::Sent;
  // A Ctrl of ours left down would turn the user's next keys into shortcuts.
  Inject(PlanUndoCutShort(plan, taken));
  return taken == 0 ? SendOutcome::Refused : SendOutcome::Partial;
}

void Keyboard::End() {
  if (watching_) {
    // Asked of the backend's watch, not of the key state: while it watches,
    // our own events reach the key state later than we could read it. What
    // he pressed or let go himself reached the system; of the modifiers we
    // let go, those he holds go down again, and one our events left down
    // goes up unless he holds it. Without a watch what we let go is taken as
    // still held (a second key-down of a key he pressed again is taken as a
    // repeat).
    platform::HeldModifiers held = input_.HeldByUser();
    std::vector<VirtualKey> wanted;
    for (VirtualKey m : released_) {
      bool stillHeld = held.watch == platform::HeldWatch::Missed ||
                       std::find(held.keys.begin(), held.keys.end(), m) != held.keys.end();
      if (stillHeld) wanted.push_back(m);
    }
    Inject(PlanRestore(ours_, wanted));
    input_.StopWatching();
    watching_ = false;
  }
  released_.clear();
  ours_.clear();
}

}  // namespace bv::shout
