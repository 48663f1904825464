// Standing by: the combination let go for a while (the game is in the
// background) and taken again later, without the conflict message a
// switch-on shows. The player learns of a refusal from the caller. Where it
// belongs is also asked at each press (HotKeys::Catch), for the switches
// the system gives no note of.
#include "hotkey/hotkey_control.h"

#include <utility>

namespace bv::hotkey {

void HotkeyControl::CatchWhere(platform::BelongsHere belongsHere) {
  if (!hotKeyEnabled_ || caught_) return;
  belongsHere_ = std::move(belongsHere);
  desktop_.hotkeys().Catch(HotKeyId(), RegisteredModifiers(), static_cast<std::uint32_t>(keyCode_), belongsHere_);
  caught_ = true;
}

void HotkeyControl::StopCatching() {
  if (!std::exchange(caught_, false)) return;
  desktop_.hotkeys().StopCatching(HotKeyId());
}

void HotkeyControl::StandBy() {
  if (!hotKeyEnabled_ || standingBy_) return;
  ReleaseHotKey();
  standingBy_ = true;
}

// A refused combination stands by for the next try; whether it is still
// caught meanwhile is the caller's to say.
platform::HotKeyRegistration HotkeyControl::Resume() {
  if (!hotKeyEnabled_) return platform::HotKeyRegistration::Failed;
  if (!standingBy_) return platform::HotKeyRegistration::Registered;
  const platform::HotKeyRegistration result = TryRegisterHotKey();
  standingBy_ = result != platform::HotKeyRegistration::Registered;
  return result;
}

}  // namespace bv::hotkey
