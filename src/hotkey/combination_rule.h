#pragma once
// Which key combinations a slot may hold, whether the player presses them in
// the box or they come from the settings file.

#include <cstdint>

namespace bv::hotkey {

enum class CombinationUse { Usable, Refused };

// keyCode: the main key's virtual-key code; modKeyCode: the mask that
// RegisterHotKey takes (Alt, Ctrl, Shift, Windows key).
CombinationUse CheckCombination(std::int32_t keyCode, std::int32_t modKeyCode);

}  // namespace bv::hotkey
