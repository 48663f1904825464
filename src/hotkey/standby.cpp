// Standing by: the combination let go for a while (the game is in the
// background) and taken again later, without the conflict message a
// switch-on shows. The player learns of a refusal from the caller.
#include "hotkey/hotkey_control.h"

namespace bv::hotkey {

// Caught before it is let go, so that no press falls between the two.
void HotkeyControl::StandBy(std::function<bool()> belongsHere) {
  if (!hotKeyEnabled_ || standingBy_) return;
  desktop_.hotkeys().Catch(HotKeyId(), RegisteredModifiers(), static_cast<std::uint32_t>(keyCode_),
                           std::move(belongsHere));
  ReleaseHotKey();
  standingBy_ = true;
}

// Registered before the catching ends, again so that no press falls between
// the two. A combination another program took meanwhile is that program's:
// it is no longer caught, and stands by for the next try.
platform::HotKeyRegistration HotkeyControl::Resume() {
  if (!hotKeyEnabled_) return platform::HotKeyRegistration::Failed;
  if (!standingBy_) return platform::HotKeyRegistration::Registered;
  const bool registered = TryRegisterHotKey();
  desktop_.hotkeys().StopCatching(HotKeyId());
  if (!registered) return platform::HotKeyRegistration::Conflict;
  standingBy_ = false;
  return platform::HotKeyRegistration::Registered;
}

}  // namespace bv::hotkey
