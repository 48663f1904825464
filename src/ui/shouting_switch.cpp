// The in-game shouting switch (KSHH): registers every assigned slot's hotkey
// and locks the hotkey controls while on.
#include "ui/main_window_layout.h"
#include "ui/main_window.h"

namespace bv::ui {

// A slot whose combination another program holds stays unregistered while
// the others shout; it keeps its combination, shown and stored, and the next
// switch-on tries it again. One message tells of every refused slot.
void MainWindow::SwitchShouting() {
  const bool on = shoutingSwitch->Value() != 0;
  hotkey::HotkeyControl* firstRefused = nullptr;
  for (auto& key : slotHotkeys) {
    steps_.Run("switch a slot's hotkey", [&] {
      if (!on) {
        key->SetHotKeyEnabled(false);
      } else if (key->HasCombination() && key->TryEnable() == hotkey::EnableOutcome::Refused && !firstRefused) {
        firstRefused = key.get();
      }
    });
  }
  steps_.Run("caption the switch", [&] {
    shoutingSwitch->SetText(std::u16string(on ? layout::kSwitchOn : layout::kSwitchOff));
  });
  if (on) {
    shoutEngine_.Prepare();
  } else {
    shoutEngine_.Rest();
  }
  for (auto& key : slotHotkeys) {
    steps_.Run("lock or unlock a hotkey control", [&] { key->SetEnabled(!on); });
  }
  if (firstRefused) steps_.Run("tell of the conflict", [&] { firstRefused->TellConflict(); });
}

}  // namespace bv::ui
