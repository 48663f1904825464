#include "ui/game_only_hotkeys.h"

#include "texts/interface_texts.h"
#include "ui/game_window.h"

namespace bv::ui {

// Without notes of the changes the hotkeys stay registered everywhere, as
// in the default mode: shouting that works too widely beats shouting that
// never works, and the player is told why.
void GameOnlyHotkeys::Start() {
  if (!watch_) {
    watch_ = foreground_.Watch([this] { FollowSwitch(); });
    if (!watch_) {
      tell_(std::u16string(texts::kCannotFollowTitle), std::u16string(texts::kCannotFollowText));
      return;
    }
    for (std::size_t slot = 0; slot < slotCount_; ++slot) {
      if (slots_[slot]) slots_[slot]->CatchWhere(GameInFront());
    }
  }
  FollowSwitch();
}

// The catching decides the presses the registrations are behind on: a hook
// Windows removed meanwhile would leave them to the game, so it is put back
// at each switch to the game (not at each press: the press itself tells of
// a removed hook).
void GameOnlyHotkeys::FollowSwitch() {
  if (Follow(foreground_.Current()) == WindowKind::Game) hotkeys_.RenewCatching();
}

void GameOnlyHotkeys::Stop() {
  watch_.reset();
  told_.clear();
}

// A press is the surest news of the foreground: a switch the system did not
// report (Wine reports none between other programs' windows) is caught up
// here, and a press while another program is in front shouts nothing. The
// window is read once: the one judged is the one the shout is aimed at.
std::optional<platform::WindowId> GameOnlyHotkeys::PressTarget() {
  const platform::WindowId front = foreground_.Current();
  if (Following() && Follow(front) != WindowKind::Game) return std::nullopt;
  return front;
}

// Decided from the window in front now, whatever the note was about: notes
// come late and out of order, and some say nothing changed. Each slot is
// registered or let go only when it is not so already.
// A combination another program took while the game was in the background
// is told once, by name, and tried again at every later change.
WindowKind GameOnlyHotkeys::Follow(platform::WindowId window) {
  const WindowKind front = KindOf(foreground_.Facts(window));
  const bool game = front == WindowKind::Game;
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
  if (!taken.empty()) tell_(std::u16string(texts::kTakenTitle), taken + std::u16string(texts::kTakenText));
  return front;
}

// Asked at each press of a slot's combination, on the thread that catches
// it, of the window it read in front: reads only that window's facts, never
// this object, which may be gone by then.
platform::BelongsHere GameOnlyHotkeys::GameInFront() const {
  return [&foreground = foreground_](platform::WindowId front) {
    return KindOf(foreground.Facts(front)) == WindowKind::Game;
  };
}

}  // namespace bv::ui
