#include "ui/game_only_hotkeys.h"

#include "ui/game_window.h"

namespace bv::ui {

// Without notes of the changes the hotkeys stay registered everywhere, as
// in the default mode: shouting that works too widely beats shouting that
// never works, and the player is told why.
void GameOnlyHotkeys::Start() {
  if (!watch_) {
    watch_ = foreground_.Watch([this] { Follow(); });
    if (!watch_) {
      tell_(std::u16string(kCannotFollowTitle), std::u16string(kCannotFollowText));
      return;
    }
  }
  Follow();
}

void GameOnlyHotkeys::Stop() {
  watch_.reset();
  told_.clear();
}

// A combination another program took while the game was in the background
// is told once, by name, and tried again at every later change.
void GameOnlyHotkeys::Follow() {
  const bool game = KindOf(foreground_.Facts(foreground_.Current())) == WindowKind::Game;
  std::u16string taken;
  for (std::size_t slot = 0; slot < slotCount_; ++slot) {
    hotkey::HotkeyControl* key = slots_[slot].get();
    if (key == nullptr || !key->HotKeyEnabled()) continue;
    if (!game) {
      key->StandBy();
      continue;
    }
    if (key->Resume() == platform::HotKeyRegistration::Registered) {
      told_.erase(slot);
    } else if (told_.insert(slot).second) {
      taken += (taken.empty() ? u"" : u", ") + key->Text();
    }
  }
  if (!taken.empty()) tell_(std::u16string(kTakenTitle), taken + std::u16string(kTakenText));
}

}  // namespace bv::ui
