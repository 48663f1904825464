#include "hotkey/window_bindings.h"

#include "hotkey/hotkey_control.h"

namespace bv::hotkey {

HotKeyAttachment::HotKeyAttachment(platform::HotKeys& hotkeys, HotkeyControl& control)
    : hotkeys_(hotkeys), control_(control), id_(hotkeys.Attach(*this)) {}

HotKeyAttachment::~HotKeyAttachment() {
  if (id_ != 0) hotkeys_.Detach(id_);
}

void HotKeyAttachment::OnHotKey() { control_.HotKeyMessage(); }

void HotKeyAttachment::OnTimer() { control_.ReleaseCheck(); }

// Pressed where it does not belong while registered: let go now, and the
// press reaches the window in front.
void HotKeyAttachment::OnPressedElsewhere() { control_.StandBy(); }

void HotKeyAttachment::OnCaughtReleased() { control_.StopWaitingForRelease(); }

}  // namespace bv::hotkey
