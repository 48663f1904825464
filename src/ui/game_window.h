#pragma once
// Which windows are the game's, for hotkeys that belong to the game.

#include "platform/foreground.h"

namespace bv::ui {

enum class WindowKind { Game, Other };

// A top-level window of the classic game's class "Warcraft III", or of the
// newer client's class "OsWindow" with the title "Warcraft III". Class and
// title are matched exactly: other programs built on the newer client's
// engine use the same class under their own titles.
WindowKind KindOf(const platform::WindowFacts& window);

}  // namespace bv::ui
