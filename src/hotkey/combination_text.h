#pragma once
// The text a hotkey box shows for a combination: the prefixes in the fixed
// order Win, Ctrl, Alt, Shift, then the keyboard layout's name of the main key.

#include <cstdint>
#include <string>

#include "platform/key_names.h"

namespace bv::hotkey {

// keyCode 0: the modifiers alone ("Ctrl + "), as the box shows them while
// they are held. A key the layout has no name for shows its prefixes alone.
std::u16string CombinationText(platform::KeyNames& names, std::int32_t keyCode, std::int32_t modKeyCode);

}  // namespace bv::hotkey
