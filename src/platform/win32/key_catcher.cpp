#include "platform/win32/key_catcher.h"

#include <optional>
#include <utility>

#include "platform/hotkeys.h"
#include "platform/win32/keyboard_hook.h"

namespace bv::platform::win32 {
namespace {

// Well within the time after which Windows drops a hook that does not answer.
constexpr UINT kLetGoTimeoutMs = 100;

bool Down(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

// Within the hook the state is the one before the event at hand, which is
// the main key's: the modifiers pressed before it are down. A registered
// combination fires for exactly its modifiers, and so does a caught one.
unsigned ModifiersDown() {
  return (Down(VK_MENU) ? mod::kAlt : 0) | (Down(VK_CONTROL) ? mod::kControl : 0) |
         (Down(VK_SHIFT) ? mod::kShift : 0) | (Down(VK_LWIN) || Down(VK_RWIN) ? mod::kWin : 0);
}

}  // namespace

void KeyCatcher::DeliverTo(HWND window) {
  ownerThread_ = ::GetWindowThreadProcessId(window, nullptr);
  window_ = window;
}

// Returns once the hook is in (or refused, or its thread did not answer in
// time): a press right after this call is caught already.
void KeyCatcher::Catch(int id, unsigned modifiers, std::uint32_t key, bool registered,
                       BelongsHere belongsHere) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    caught_[id] = Catching{modifiers & mod::kCombination, key, registered, std::move(belongsHere)};
  }
  hook_.Want(HookJob::Catch, true);
}

void KeyCatcher::Renew() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (caught_.empty()) return;
  }
  hook_.Renew(HookJob::Catch);
}

bool KeyCatcher::TakeNoteOfPress(int id) {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = caught_.find(id);
  return it == caught_.end() || std::exchange(it->second.pressSeen, false);
}

void KeyCatcher::SetRegistered(int id, bool registered) {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = caught_.find(id);
  if (it != caught_.end()) it->second.registered = registered;
}

void KeyCatcher::StopCatching(int id) {
  bool nothingLeft = false;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (caught_.erase(id) == 0) return;
    nothingLeft = caught_.empty();
  }
  if (nothingLeft) hook_.Want(HookJob::Catch, false);
}

// A press in a window of the thread we post to is never caught: none is the
// game, and belongsHere, reading such a window's title from the hook's
// thread, would wait on that thread (busy, or waiting on this one as it
// ends us).
bool KeyCatcher::BelongsToOwnerThread(HWND window) const {
  return ::GetWindowThreadProcessId(window, nullptr) == ownerThread_.load();
}

bool KeyCatcher::HeldBackStillCaught() {
  std::lock_guard<std::mutex> lock(lock_);
  return caught_.count(heldBackId_) != 0;
}

// A caught press goes to the window as the system sends a registered one;
// its auto-repeats are kept back with it, and its release goes on, as after
// a hotkey. A registered one pressed elsewhere is let go before the system
// sees the key: the hotkeys' thread is given a bounded time for it, and a
// press it did not answer in time stays the system's hotkey (as would one
// whose letting go the system took no notice of for the event in flight:
// the caller then treats it as a press outside the game, as without the
// hook). belongsHere is asked outside the lock: it reads other programs'
// windows.
bool KeyCatcher::OnUsersKey(std::uint32_t key, bool down) {
  // A key whose id is no longer caught goes on as the system has it.
  if (heldBack_ != 0 && key == heldBack_ && !HeldBackStillCaught()) heldBack_ = 0;
  if (heldBack_ != 0 && key == heldBack_) {
    if (!down) {
      heldBack_ = 0;
      ::PostMessageW(window_.load(), kCaughtReleased, static_cast<WPARAM>(heldBackId_), 0);
    }
    return down;
  }
  if (!down) return false;
  // Its key-up may never come here (the secure desktop, a UAC prompt or
  // Win+L came mid-hold, or another hook swallowed it); a key pressed since
  // ends its auto-repeat anyway.
  heldBack_ = 0;
  int caughtId = 0;
  bool registered = false;
  BelongsHere belongsHere;
  std::optional<unsigned> modifiers;  // read only for a key of ours: every other goes on at once
  {
    std::lock_guard<std::mutex> lock(lock_);
    for (auto& [id, catching] : caught_) {
      if (catching.key != key) continue;
      if (!modifiers) modifiers = ModifiersDown();
      if (catching.modifiers != *modifiers) continue;
      catching.pressSeen = true;
      caughtId = id;
      registered = catching.registered;
      belongsHere = catching.belongsHere;
      break;
    }
  }
  const HWND window = window_.load();
  if (caughtId == 0 || !belongsHere || window == nullptr) return false;
  // One read of the window in front for the whole decision: read again, it
  // could be one of the owner's, whose title belongsHere would then ask of
  // the owner's thread with no time limit.
  const HWND front = ::GetForegroundWindow();
  const bool here = !BelongsToOwnerThread(front) && belongsHere(reinterpret_cast<WindowId>(front));
  if (here && !registered) {
    heldBack_ = key;
    heldBackId_ = caughtId;
    ::PostMessageW(window, WM_HOTKEY, static_cast<WPARAM>(caughtId), 0);
    // Before the modifier's release can come: Windows would take it, with
    // the key kept from it, for a tap of the modifier alone.
    if ((*modifiers & (mod::kAlt | mod::kWin)) != 0) hook_.TapMaskSoon();
    return true;
  }
  if (!here && registered) {
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(window, kPressedElsewhere, static_cast<WPARAM>(caughtId), 0, SMTO_ABORTIFHUNG,
                          kLetGoTimeoutMs, &answer);
  }
  return false;
}

}  // namespace bv::platform::win32
