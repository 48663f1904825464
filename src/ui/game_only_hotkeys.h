#pragma once
// Hotkeys that belong to the game: while shouting is on in this mode, each
// slot's combination is registered only while the game's window is in the
// foreground, and let go while any other window is, so that in every other
// program those keys do what they always do. Where the system does not tell
// of every switch (Wine), each press is also decided where it lands: caught
// in the game while let go, let go in another window while registered. A
// combination that only the game's turn refuses (the system holds some keys
// while the game is in front) is caught in the game too.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "hotkey/hotkey_control.h"
#include "platform/foreground.h"
#include "ui/game_window.h"

namespace bv::ui {

class GameOnlyHotkeys {
 public:
  // A notice that takes no focus from the game (the tray's balloon).
  using Tell = std::function<void(const std::u16string& title, const std::u16string& text)>;
  // How a combination another program holds is told: the title, and the
  // text after the combinations' names, saying what a press will not do.
  struct TakenNotice {
    std::u16string_view title, text;
  };

  // The slots' controls may go (be reset) before this does, once Stop has run.
  template <std::size_t N>
  GameOnlyHotkeys(platform::Foreground& foreground, platform::HotKeys& hotkeys,
                  std::array<std::unique_ptr<hotkey::HotkeyControl>, N>& slots, TakenNotice taken, Tell tell)
      : foreground_(foreground),
        hotkeys_(hotkeys),
        slots_(slots.data()),
        slotCount_(N),
        taken_(taken),
        tell_(std::move(tell)) {}
  GameOnlyHotkeys(const GameOnlyHotkeys&) = delete;
  GameOnlyHotkeys& operator=(const GameOnlyHotkeys&) = delete;

  // From now on the registered slots follow the foreground, starting with
  // the window in front now. Again while following: only looks again.
  void Start();
  // Follows no more; the slots stay as they are, registered or standing by,
  // and caught until they are switched off.
  void Stop();
  bool Following() const { return watch_ != nullptr; }
  // The window a hotkey just pressed shouts into: the one in front; while
  // following, only the game, after the slots have caught up with it, and
  // none with another program in front.
  std::optional<platform::WindowId> PressTarget();

 private:
  WindowKind Follow(platform::WindowId window);
  void FollowSwitch();
  void ResumeInTheGame(std::size_t slot);
  std::u16string JudgeRefusalsOutsideTheGame();
  platform::BelongsHere GameInFront() const;

  platform::Foreground& foreground_;
  platform::HotKeys& hotkeys_;
  std::unique_ptr<hotkey::HotkeyControl>* slots_;
  std::size_t slotCount_;
  TakenNotice taken_;
  Tell tell_;
  std::unique_ptr<platform::ForegroundWatch> watch_;
  // Each press is decided where it lands (the system's notes are not enough).
  bool catchingAll_ = false;
  // Slots whose refusal the player has been told of, until they register again.
  std::set<std::size_t> told_;
  // Slots refused in the game's turn, until a turn outside the game tells
  // whether only the game's turn refuses them...
  std::set<std::size_t> refusedInGame_;
  // ...which it did for these: caught in the game, never told.
  std::set<std::size_t> heldInGameOnly_;
};

}  // namespace bv::ui
