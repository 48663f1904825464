#include "ui/game_only_hotkeys.h"

#include <utility>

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
    // Where every switch is told, the registrations keep up and no key the
    // player types waits for a hook.
    catchingAll_ = foreground_.Notes() == platform::SwitchNotes::Some;
    if (catchingAll_) {
      for (std::size_t slot = 0; slot < slotCount_; ++slot) {
        if (slots_[slot]) slots_[slot]->CatchWhere(GameInFront());
      }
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
  refusedInGame_.clear();
  heldInGameOnly_.clear();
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
// A combination another program holds is told once, by name, at the turn
// outside the game that finds it so, and tried again at every later change.
WindowKind GameOnlyHotkeys::Follow(platform::WindowId window) {
  const WindowKind front = KindOf(foreground_.Facts(window));
  if (front == WindowKind::Game) {
    for (std::size_t slot = 0; slot < slotCount_; ++slot) ResumeInTheGame(slot);
    return front;
  }
  for (std::size_t slot = 0; slot < slotCount_; ++slot) {
    if (slots_[slot] && slots_[slot]->HotKeyEnabled()) slots_[slot]->StandBy();
  }
  const std::u16string taken = JudgeRefusalsOutsideTheGame();
  if (!taken.empty()) tell_(std::u16string(taken_.title), taken + std::u16string(taken_.text));
  return front;
}

// A refusal in the game's turn of a combination registered before is taken
// for the game's own (the system holds some keys while the game is in
// front): the press is caught in the game, and the next turn outside it
// tells whether another program holds it everywhere.
void GameOnlyHotkeys::ResumeInTheGame(std::size_t slot) {
  hotkey::HotkeyControl* key = slots_[slot].get();
  if (key == nullptr || !key->HotKeyEnabled()) return;
  if (key->Resume() == platform::HotKeyRegistration::Registered) {
    told_.erase(slot);
    refusedInGame_.erase(slot);
    heldInGameOnly_.erase(slot);
    if (catchingAll_) key->CatchWhere(GameInFront());  // caught again once it is ours again
    else key->StopCatching();
    return;
  }
  if (told_.count(slot) != 0) return;  // another program's, until it registers again
  if (heldInGameOnly_.count(slot) == 0) refusedInGame_.insert(slot);
  key->CatchWhere(GameInFront());
}

// Outside the game each combination refused in the game's turn is tried
// once: registered, only the game's turn refuses it, and it stays caught
// there; refused here too, another program holds it, and the player is told.
// Returns the names of those found taken.
std::u16string GameOnlyHotkeys::JudgeRefusalsOutsideTheGame() {
  std::u16string taken;
  for (std::size_t slot : std::exchange(refusedInGame_, {})) {
    hotkey::HotkeyControl* key = slots_[slot].get();
    if (key == nullptr || !key->HotKeyEnabled()) continue;
    if (key->Resume() == platform::HotKeyRegistration::Registered) {
      key->StandBy();
      heldInGameOnly_.insert(slot);
    } else {
      key->StopCatching();
      told_.insert(slot);
      taken += (taken.empty() ? u"" : u", ") + key->Text();
    }
  }
  return taken;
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
