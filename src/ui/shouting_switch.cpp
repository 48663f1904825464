// The in-game shouting switch (KSHH): registers every assigned slot's hotkey,
// and the scheme hotkeys, and locks the hotkey controls while on.
#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"
#include "ui/main_window.h"

namespace bv::ui {

// A slot whose combination another program holds stays unregistered while
// the others shout; it keeps its combination, shown and stored, and the next
// switch-on tries it again. One message tells of every refused slot and
// scheme key, after the switch has settled.
void MainWindow::SetShouting(bool on) {
  shoutingSwitch->SetCheckedQuietly(on);
  hotkey::HotkeyControl* firstRefused = nullptr;
  const std::vector<hotkey::HotkeyControl*> keys = EveryHotkey();
  for (hotkey::HotkeyControl* key : keys) {
    if (!on) {
      key->SetHotKeyEnabled(false);
    } else if (key->HasCombination() && key->TryEnable() != platform::HotKeyRegistration::Registered && !firstRefused) {
      firstRefused = key;
    }
  }
  shoutingSwitch->SetText(std::u16string(on ? texts::kSwitchOn : texts::kSwitchOff));
  if (on) {
    shoutEngine_.Prepare();
  } else {
    shoutEngine_.Rest();
  }
  for (hotkey::HotkeyControl* key : keys) key->SetEnabled(!on);
  FollowGameWhileOn(on);
  if (firstRefused) firstRefused->TellConflict();
}

}  // namespace bv::ui
