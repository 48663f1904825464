// The in-game shouting switch (KSHH): registers every assigned slot's hotkey
// and locks the hotkey controls while on.
#include "ui/main_window_layout.h"
#include "ui/main_window.h"

namespace bv::ui {

// Setting the box's state to a new value runs this handler again, nested,
// before the loop goes on. A refused slot turns the box off that way: the
// nested run releases the slots already registered, and the outer run then
// meets state 0 for the slots after it, which are never tried.
void MainWindow::SwitchShouting() {
  for (int k = 1; k <= kSlots; ++k) {
    hotkey::HotkeyControl& key = *slotHotkeys[k - 1];
    bool assigned = false;
    steps_.Run("look at a slot", [&] { assigned = key.Text() != hotkey::kNoKey; });
    if (!assigned) continue;
    steps_.Run("switch a slot's hotkey", [&] { key.SetHotKeyEnabled(shoutingSwitch->Value() != 0); });
    steps_.Run("follow the slot's result", [&] { shoutingSwitch->SetValue(key.HotKeyEnabled() ? 1 : 0); });
  }
  steps_.Run("caption the switch", [&] {
    shoutingSwitch->SetText(std::u16string(shoutingSwitch->Value() == 1 ? layout::kSwitchOn : layout::kSwitchOff));
  });
  const bool on = shoutingSwitch->Value() == 1;
  if (on) {
    shoutEngine_.Prepare();
  } else {
    shoutEngine_.Rest();
  }
  for (auto& key : slotHotkeys) {
    steps_.Run("lock or unlock a hotkey control", [&] { key->SetEnabled(!on); });
  }
}

}  // namespace bv::ui
