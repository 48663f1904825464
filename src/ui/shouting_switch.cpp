// KSHH, the in-game shouting switch: registers every assigned slot's hotkey
// and locks the hotkey controls while on.
#include "ui/main_layout.h"
#include "ui/shout_main.h"

namespace bv::ui {

// Setting the box's state to a new value runs this handler again, nested,
// before the loop goes on. A refused slot turns the box off that way: the
// nested run releases the slots already registered, and the outer run then
// meets state 0 for the slots after it, which are never tried.
void ShoutMain::KSHH_Click() {
  for (int k = 1; k <= kSlots; ++k) {
    hotkey::RKHotKey& key = *S[k - 1];
    bool assigned = false;
    steps_.Run("look at a slot", [&] { assigned = key.Text() != hotkey::kNoKey; });
    if (!assigned) continue;
    steps_.Run("switch a slot's hotkey", [&] { key.SetHotKeyEnabled(KSHH->Value() != 0); });
    steps_.Run("follow the slot's result", [&] { KSHH->SetValue(key.HotKeyEnabled() ? 1 : 0); });
  }
  steps_.Run("caption the switch", [&] {
    KSHH->SetText(std::u16string(KSHH->Value() == 1 ? layout::kSwitchOn : layout::kSwitchOff));
  });
  const bool on = KSHH->Value() == 1;
  for (auto& key : S) {
    steps_.Run("lock or unlock a hotkey control", [&] { key->SetEnabled(!on); });
  }
}

}  // namespace bv::ui
