#include "platform/win32/modifier_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/win32/keyboard_hook.h"
#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {
namespace {

// The system passes each of our events through the hooks before SendInput
// returns; a hook that has not seen one this long after is not called any
// more.
constexpr DWORD kCatchUpMs = 20;

int ModifierBit(VirtualKey key) {
  auto it = std::find(kSidedModifiers.begin(), kSidedModifiers.end(), key);
  return it == kSidedModifiers.end() ? -1 : static_cast<int>(it - kSidedModifiers.begin());
}

}  // namespace

ModifierTracker::ModifierTracker(HookThread& hook)
    : hook_(hook), caughtUp_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void ModifierTracker::Prepare() { hook_.Start(); }

bool ModifierTracker::Watching() const { return watching_ && hook_.InPlace(); }

void ModifierTracker::OnHookIn() {
  oursSent_ = 0;
  oursSeen_ = 0;
}

bool ModifierTracker::HookSawOurs() {
  const std::uint64_t sent = oursSent_.load();
  awaited_ = sent;
  const bool saw = WaitAnsweringUntil([&] { return oursSeen_.load() >= sent; }, kCatchUpMs, caughtUp_.get());
  awaited_ = UINT64_MAX;
  return saw;
}

// The hook may be in already, for the catching: what the system removed is
// put back all the same.
void ModifierTracker::Watch() {
  watching_ = true;
  if (hook_.Want(HookJob::WatchModifiers, true) == HookState::InPlace && !HookSawOurs()) {
    hook_.Renew(HookJob::WatchModifiers);
  }
  std::lock_guard<std::mutex> lock(lock_);
  seen_ = 0;
  lostTrack_ = false;
}

void ModifierTracker::LoseTrackForThisRun() {
  std::lock_guard<std::mutex> lock(lock_);
  lostTrack_ = true;
}

void ModifierTracker::NoteHeldAtRead(const std::vector<VirtualKey>& down) {
  std::uint32_t read = 0;
  for (VirtualKey key : down) {
    int bit = ModifierBit(key);
    if (bit >= 0) read |= 1u << bit;
  }
  std::lock_guard<std::mutex> lock(lock_);
  held_ = (held_ & seen_) | (read & ~seen_);
}

void ModifierTracker::Stop() {
  if (!std::exchange(watching_, false)) return;
  hook_.Want(HookJob::WatchModifiers, false);
}

ModifierTracker::KeyFate ModifierTracker::OnUsersKey(VirtualKey key, bool down) {
  int bit = ModifierBit(key);
  if (bit < 0) return KeyFate::PassedOn;
  std::lock_guard<std::mutex> lock(lock_);
  if (down) held_ |= 1u << bit;
  else held_ &= ~(1u << bit);
  seen_ |= 1u << bit;
  if (!inBatch_) return KeyFate::PassedOn;
  heldBack_.push_back({key, down});
  return KeyFate::HeldBack;
}

void ModifierTracker::OnOurKey() {
  if (++oursSeen_ >= awaited_.load()) ::SetEvent(caughtUp_.get());
}

void ModifierTracker::BeginBatch() {
  std::lock_guard<std::mutex> lock(lock_);
  inBatch_ = Watching();
}

std::vector<KeyEvent> ModifierTracker::EndBatch(std::size_t taken) {
  std::lock_guard<std::mutex> lock(lock_);
  if (inBatch_) oursSent_ += taken;
  inBatch_ = false;
  return std::exchange(heldBack_, {});
}

HeldModifiers ModifierTracker::Held() {
  if (!Watching() || !HookSawOurs()) return {};
  std::uint32_t held = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (lostTrack_) return {};
    held = held_;
  }
  HeldModifiers out{HeldWatch::Watched, {}};
  for (std::size_t bit = 0; bit < kSidedModifiers.size(); ++bit) {
    if ((held & (1u << bit)) != 0) out.keys.push_back(kSidedModifiers[bit]);
  }
  return out;
}

}  // namespace bv::platform::win32
