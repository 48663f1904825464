#include "shout/keyboard.h"

#include <algorithm>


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
  ours_ = ModifiersAfter(std::move(ours_), events, taken);
  return taken;
}

SendOutcome Keyboard::Send(ChatKey key) {
  // The watch goes in place before the read, so that a modifier the user
  // lets go of after the read is seen; his modifiers are held back from the
  // read until the batch is in, so that the batch releases what is down.
  if (!inRun_) input_.WatchHeld();
  input_.HoldUsersModifiers();
  std::vector<VirtualKey> down = ModifiersDown();
  if (!inRun_) {
    input_.NoteHeldAtRead(down);
    inRun_ = true;
    ours_ = down;
  }
  for (VirtualKey m : down) {
    if (std::find(released_.begin(), released_.end(), m) == released_.end()) released_.push_back(m);
  }
  std::vector<KeyEvent> plan = PlanSend(EventsOf(key), down);
  std::size_t taken = Inject(plan);
  if (taken >= plan.size()) return SendOutcome::Sent;
  // A Ctrl of ours left down would turn the user's next keys into shortcuts.
  Inject(PlanUndoCutShort(plan, taken));
  return taken == 0 ? SendOutcome::Refused : SendOutcome::Partial;
}

void Keyboard::End() {
  if (inRun_) {
    // Asked of the watch, not of the key state: our own events reach the key
    // state later than we could read it, and it cannot tell his hands from
    // our events. Of the modifiers we let go, those he holds go down again,
    // and one our events left down goes up unless he holds it. A watch that
    // was missing saw nothing: what we cannot confirm held stays up, since
    // a modifier left down that he no longer holds turns his next keys into
    // shortcuts, while one he holds and finds up only needs pressing again.
    platform::HeldModifiers held = input_.HeldByUser();
    std::vector<VirtualKey> wanted;
    if (held.watch == platform::HeldWatch::Watched) {
      for (VirtualKey m : released_) {
        if (std::find(held.keys.begin(), held.keys.end(), m) != held.keys.end()) wanted.push_back(m);
      }
    }
    Inject(PlanRestore(ours_, wanted));
    // Outside a run no key of his waits for the watch.
    input_.StopWatching();
    inRun_ = false;
  }
  released_.clear();
  ours_.clear();
}

}  // namespace bv::shout
