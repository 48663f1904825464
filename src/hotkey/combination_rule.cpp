#include "hotkey/combination_rule.h"

#include "platform/hotkeys.h"
#include "platform/keys.h"

namespace bv::hotkey {

// Outside 1 to 254 there is no key, and a mask with other bits asks the
// system for something the box cannot show. The keys a shout sends itself
// are refused too: Enter opens and sends the chat line, Escape closes it,
// Ctrl+V pastes. Registered, such a key would be taken from the game and
// every other program, and each shout's own Enter would fire it again.
CombinationUse CheckCombination(std::int32_t keyCode, std::int32_t modKeyCode) {
  namespace vk = platform::vk;
  namespace mod = platform::mod;
  if (keyCode < 1 || keyCode > 254 || modKeyCode < 0) return CombinationUse::Refused;
  const unsigned modifiers = static_cast<unsigned>(modKeyCode);
  if ((modifiers & ~mod::kCombination) != 0) return CombinationUse::Refused;
  if (keyCode == vk::kReturn || keyCode == vk::kEscape) return CombinationUse::Refused;
  if (keyCode == 'V' && (modifiers & mod::kControl) != 0) return CombinationUse::Refused;
  return CombinationUse::Usable;
}

}  // namespace bv::hotkey
