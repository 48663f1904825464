#include "hotkey/combination_text.h"

#include "platform/hotkeys.h"
#include "texts/interface_texts.h"

namespace bv::hotkey {
namespace {

constexpr int kKeyNameBuffer = 255;

// The name of the key's scan code without the extended bit, so keys that
// share a scan code with the keypad get the keypad's name.
std::u16string KeyName(platform::KeyNames& names, std::int32_t keyCode) {
  std::uint32_t scanCode = names.ScanCode(static_cast<std::uint32_t>(keyCode)) & 0xFF;
  return names.KeyName(static_cast<std::int32_t>(scanCode << 16), kKeyNameBuffer);
}

}  // namespace

std::u16string CombinationText(platform::KeyNames& names, std::int32_t keyCode, std::int32_t modKeyCode) {
  namespace mod = platform::mod;
  const unsigned modifiers = static_cast<unsigned>(modKeyCode);
  std::u16string text;
  if ((modifiers & mod::kWin) != 0) text += texts::kWinPrefix;
  if ((modifiers & mod::kControl) != 0) text += texts::kCtrlPrefix;
  if ((modifiers & mod::kAlt) != 0) text += texts::kAltPrefix;
  if ((modifiers & mod::kShift) != 0) text += texts::kShiftPrefix;
  if (keyCode != 0) text += KeyName(names, keyCode);
  return text;
}

}  // namespace bv::hotkey
