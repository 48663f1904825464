#include "hotkey/combination_rule.h"

#include "platform/hotkeys.h"
#include "platform/keys.h"

namespace bv::hotkey {
namespace {

namespace vk = platform::vk;

// Main keys the box never settles on, so a file that holds them was not
// written by it. A modifier key is a modifier to capture, never the key
// (the sided codes come only from outside the box); mouse buttons and
// characters typed from outside the layout (0xE7) reach no box; the
// Applications key the box ignores. The mask key is the one a shout taps
// around a held Shift, Alt or Windows key: registered, every shout pressed
// with them would fire it again.
bool NeverTheKey(std::int32_t keyCode) {
  switch (keyCode) {
    case 0x01: case 0x02: case 0x04: case 0x05: case 0x06:  // mouse buttons
    case vk::kShift: case vk::kControl: case vk::kMenu: case vk::kLWin:
    case vk::kLShift: case vk::kRShift: case vk::kLControl: case vk::kRControl: case vk::kLMenu: case vk::kRMenu:
    case vk::kApps:
    case vk::kPacket:
    case vk::kMaskKey:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Outside 1 to 254 there is no key, and a mask with other bits asks the
// system for something the box cannot show. The keys a shout sends itself
// are refused too: Enter opens and sends the chat line, Escape closes it,
// Ctrl+V pastes. Registered, such a key would be taken from the game and
// every other program, and each shout's own Enter would fire it again.
CombinationUse CheckCombination(std::int32_t keyCode, std::int32_t modKeyCode) {
  namespace mod = platform::mod;
  if (keyCode < 1 || keyCode > 254 || modKeyCode < 0) return CombinationUse::Refused;
  const unsigned modifiers = static_cast<unsigned>(modKeyCode);
  if ((modifiers & ~mod::kCombination) != 0) return CombinationUse::Refused;
  if (NeverTheKey(keyCode)) return CombinationUse::Refused;
  if (keyCode == vk::kReturn || keyCode == vk::kEscape) return CombinationUse::Refused;
  if (keyCode == 'V' && (modifiers & mod::kControl) != 0) return CombinationUse::Refused;
  return CombinationUse::Usable;
}

}  // namespace bv::hotkey
