#include "fake/fake_hotkeys.h"

#include <vector>

namespace bv::platform {

int FakeHotKeys::Attach(HotKeyTarget& target) {
  if (!window_ && failNextWindow_) {
    failNextWindow_ = false;
    return 0;
  }
  window_ = true;
  const int id = nextId_++;
  targets_[id] = &target;
  calls_.push_back("attach " + std::to_string(id));
  return id;
}

void FakeHotKeys::Detach(int id) {
  calls_.push_back("detach " + std::to_string(id));
  targets_.erase(id);
  timers_.erase(id);
  caught_.erase(id);
  for (auto it = registrations_.begin(); it != registrations_.end();) {
    it = it->second.id == id ? registrations_.erase(it) : std::next(it);
  }
}

// As RegisterHotKey: the combination is one program's, and an id holds one.
HotKeyRegistration FakeHotKeys::Register(int id, unsigned modifiers, std::uint32_t key) {
  calls_.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " + std::to_string(key));
  if (targets_.count(id) == 0) return HotKeyRegistration::Failed;
  Combination combination{modifiers & mod::kCombination, key};
  if (registrations_.count(combination) != 0) return HotKeyRegistration::Conflict;
  auto refused = refusedWhileInFront_.find(combination);
  if (refused != refusedWhileInFront_.end() && refused->second == front_()) return HotKeyRegistration::Conflict;
  for (const auto& [held, r] : registrations_) {
    if (r.id == id) return HotKeyRegistration::Conflict;
  }
  registrations_[combination] = Registration{id, modifiers};
  return HotKeyRegistration::Registered;
}

void FakeHotKeys::Unregister(int id) {
  calls_.push_back("unregister " + std::to_string(id));
  for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
    if (it->second.id == id) {
      registrations_.erase(it);
      return;
    }
  }
}

void FakeHotKeys::Catch(int id, unsigned modifiers, std::uint32_t key, BelongsHere belongsHere) {
  calls_.push_back("catch " + std::to_string(id));
  if (targets_.count(id) != 0) caught_[id] = Catching{{modifiers & mod::kCombination, key}, std::move(belongsHere)};
}

void FakeHotKeys::StopCatching(int id) {
  calls_.push_back("stop catching " + std::to_string(id));
  caught_.erase(id);
}

void FakeHotKeys::RenewCatching() {
  calls_.push_back("renew catching");
  catchingRemoved_ = false;
}

void FakeHotKeys::StartTimer(int id, unsigned) {
  calls_.push_back("timer " + std::to_string(id) + " on");
  if (targets_.count(id) != 0) timers_.insert(id);
}

void FakeHotKeys::StopTimer(int id) {
  calls_.push_back("timer " + std::to_string(id) + " off");
  timers_.erase(id);
}

void FakeHotKeys::OtherProgramRegisters(unsigned modifiers, std::uint32_t key) {
  registrations_[{modifiers & mod::kCombination, key}] = Registration{kOtherProgram, modifiers};
}

void FakeHotKeys::OtherProgramReleases(unsigned modifiers, std::uint32_t key) {
  auto it = registrations_.find({modifiers & mod::kCombination, key});
  if (it != registrations_.end() && it->second.id == kOtherProgram) registrations_.erase(it);
}

FakeHotKeys::PressWent FakeHotKeys::Press(unsigned modifiers, std::uint32_t key) {
  held_.insert(key);
  caughtKey_ = 0;
  hideKeyState_ = keyStateLags_;
  return Deliver(modifiers, key, false);
}

void FakeHotKeys::Release(std::uint32_t key) {
  held_.erase(key);
  if (key != caughtKey_) return;
  caughtKey_ = 0;
  auto target = targets_.find(caughtKeyId_);
  if (target != targets_.end() && caught_.count(caughtKeyId_) != 0) target->second->OnCaughtReleased();
}

void FakeHotKeys::Repeat(unsigned modifiers, std::uint32_t key) {
  if (held_.count(key) == 0) return;
  hideKeyState_ = false;
  Deliver(modifiers, key, true);
}

// Stands for Windows' order: a low-level keyboard hook (which catches) is
// called as each key event is about to be posted, before the system acts on
// it, and can keep it (LowLevelKeyboardProc); the system's hotkeys see the
// event only after. A caught combination let go is taken where it belongs,
// once per press, its repeats kept back; one registered, pressed where it
// does not belong, is let go by its target first. The calls out may change
// the catching: they go after the search.
FakeHotKeys::PressWent FakeHotKeys::Deliver(unsigned modifiers, std::uint32_t key, bool repeat) {
  const Combination pressed{modifiers & mod::kCombination, key};
  int caughtBy = 0;
  for (const auto& [id, catching] : caught_) {
    if (catching.combination == pressed && !catchingRemoved_) caughtBy = id;
  }
  if (caughtBy != 0) {
    auto registered = registrations_.find(pressed);
    const bool ours = registered != registrations_.end() && registered->second.id == caughtBy;
    const bool here = caught_.at(caughtBy).belongsHere(front_());
    if (here && !ours) {
      if (!repeat) {
        caughtKey_ = key;
        caughtKeyId_ = caughtBy;
        PostHotKeyMessage(caughtBy);
      }
      return PressWent::AsHotKey;
    }
    if (!here && ours) targets_.at(caughtBy)->OnPressedElsewhere();
  }
  return ToRegistration(pressed, repeat);
}

FakeHotKeys::PressWent FakeHotKeys::Injected(unsigned modifiers, std::uint32_t key) {
  return ToRegistration({modifiers & mod::kCombination, key}, false);
}

FakeHotKeys::PressWent FakeHotKeys::ToRegistration(const Combination& pressed, bool repeat) {
  auto it = registrations_.find(pressed);
  if (it == registrations_.end()) return PressWent::ToWindowInFront;
  const Registration& r = it->second;
  if (r.id != kOtherProgram && (!repeat || (r.modifiers & mod::kNoRepeat) == 0 || repeatsIgnoreNoRepeat_)) {
    // A caught id's press the hook did not see: the backend puts it back.
    if (catchingRemoved_ && caught_.count(r.id) != 0) RenewCatching();
    PostHotKeyMessage(r.id);
  }
  return PressWent::AsHotKey;
}

void FakeHotKeys::PostHotKeyMessage(int id) {
  auto it = targets_.find(id);
  if (it != targets_.end()) it->second->OnHotKey();
}

void FakeHotKeys::ElapseTimers() {
  std::vector<HotKeyTarget*> due;
  for (int id : timers_) due.push_back(targets_.at(id));
  for (HotKeyTarget* target : due) target->OnTimer();
}

bool FakeHotKeys::IsRegistered(unsigned modifiers, std::uint32_t key) const {
  auto it = registrations_.find({modifiers & mod::kCombination, key});
  return it != registrations_.end() && it->second.id != kOtherProgram;
}

}  // namespace bv::platform
