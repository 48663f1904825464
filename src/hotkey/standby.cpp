// Standing by: the combination let go for a while (the game is in the
// background) and taken again later, without the conflict message a
// switch-on shows. The player learns of a refusal from the caller.
#include "hotkey/hotkey_control.h"

namespace bv::hotkey {

void HotkeyControl::StandBy() {
  if (!hotKeyEnabled_ || standingBy_) return;
  ReleaseHotKey();
  standingBy_ = true;
}

platform::HotKeyRegistration HotkeyControl::Resume() {
  if (!hotKeyEnabled_) return platform::HotKeyRegistration::Failed;
  if (!standingBy_) return platform::HotKeyRegistration::Registered;
  if (!TryRegisterHotKey()) return platform::HotKeyRegistration::Conflict;
  standingBy_ = false;
  return platform::HotKeyRegistration::Registered;
}

}  // namespace bv::hotkey
