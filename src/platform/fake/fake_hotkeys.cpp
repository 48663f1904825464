#include "platform/fake/fake_hotkeys.h"

#include <vector>

namespace bv::platform {
namespace {
constexpr unsigned kCombinationBits = mod::kAlt | mod::kControl | mod::kShift | mod::kWin;
}

WindowId FakeHotKeys::CreateHiddenWindow() {
  if (failNextWindow_) {
    failNextWindow_ = false;
    return kNoWindow;
  }
  WindowId id = nextId_++;
  windows_[id] = HiddenWindow{};
  calls_.push_back("create " + std::to_string(id));
  return id;
}

// Like DestroyWindow: the window's registrations die with it.
void FakeHotKeys::DestroyHiddenWindow(WindowId window) {
  calls_.push_back("destroy " + std::to_string(window));
  windows_.erase(window);
  for (auto it = registrations_.begin(); it != registrations_.end();) {
    it = it->second.window == window ? registrations_.erase(it) : std::next(it);
  }
}

void FakeHotKeys::SetTarget(WindowId window, HotKeyTarget* target) {
  calls_.push_back("target " + std::to_string(window) + (target != nullptr ? " set" : " none"));
  if (auto it = windows_.find(window); it != windows_.end()) it->second.target = target;
}

HotKeyRegistration FakeHotKeys::Register(WindowId window, int id, unsigned modifiers, std::uint32_t key) {
  calls_.push_back("register " + std::to_string(window) + " " + std::to_string(id) + " " +
                   std::to_string(modifiers) + " " + std::to_string(key));
  if (window != kNoWindow && windows_.count(window) == 0) return HotKeyRegistration::Failed;
  Combination combination{modifiers & kCombinationBits, key};
  if (registrations_.count(combination) != 0 || IsRegistered(window, id)) return HotKeyRegistration::Conflict;
  registrations_[combination] = Registration{window, id, modifiers};
  return HotKeyRegistration::Registered;
}

void FakeHotKeys::Unregister(WindowId window, int id) {
  calls_.push_back("unregister " + std::to_string(window) + " " + std::to_string(id));
  for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
    if (it->second.window == window && it->second.id == id) {
      registrations_.erase(it);
      return;
    }
  }
}

void FakeHotKeys::StartTimer(WindowId window, unsigned) {
  calls_.push_back("timer " + std::to_string(window) + " on");
  if (auto it = windows_.find(window); it != windows_.end()) it->second.timer = true;
}

void FakeHotKeys::StopTimer(WindowId window) {
  calls_.push_back("timer " + std::to_string(window) + " off");
  if (auto it = windows_.find(window); it != windows_.end()) it->second.timer = false;
}

void FakeHotKeys::OtherProgramRegisters(unsigned modifiers, std::uint32_t key) {
  registrations_[{modifiers & kCombinationBits, key}] = Registration{kOtherProgram, 1, modifiers};
}

void FakeHotKeys::OtherProgramReleases(unsigned modifiers, std::uint32_t key) {
  auto it = registrations_.find({modifiers & kCombinationBits, key});
  if (it != registrations_.end() && it->second.window == kOtherProgram) registrations_.erase(it);
}

void FakeHotKeys::Press(unsigned modifiers, std::uint32_t key) {
  held_.insert(key);
  hideKeyState_ = keyStateLags_;
  Deliver(modifiers, key, false);
}

void FakeHotKeys::Repeat(unsigned modifiers, std::uint32_t key) {
  if (held_.count(key) == 0) return;
  hideKeyState_ = false;
  Deliver(modifiers, key, true);
}

void FakeHotKeys::Deliver(unsigned modifiers, std::uint32_t key, bool repeat) {
  auto it = registrations_.find({modifiers & kCombinationBits, key});
  if (it == registrations_.end()) return;
  const Registration& r = it->second;
  if (repeat && (r.modifiers & mod::kNoRepeat) != 0 && !repeatsIgnoreNoRepeat_) return;
  PostHotKeyMessage(r.window);
}

void FakeHotKeys::PostHotKeyMessage(WindowId window) {
  auto it = windows_.find(window);
  if (it != windows_.end() && it->second.target != nullptr) it->second.target->OnHotKey();
}

void FakeHotKeys::ElapseTimers() {
  std::vector<HotKeyTarget*> due;
  for (const auto& [id, w] : windows_) {
    if (w.timer && w.target != nullptr) due.push_back(w.target);
  }
  for (HotKeyTarget* target : due) target->OnTimer();
}

bool FakeHotKeys::HasTarget(WindowId window) const {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.target != nullptr;
}

bool FakeHotKeys::IsRegistered(WindowId window, int id) const {
  for (const auto& [combination, r] : registrations_) {
    if (r.window == window && r.id == id) return true;
  }
  return false;
}

}  // namespace bv::platform
