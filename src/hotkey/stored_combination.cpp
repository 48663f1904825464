// The combination stored between runs, under the control's name.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "hotkey/combination_rule.h"
#include "hotkey/combination_text.h"
#include "hotkey/hotkey_control.h"
#include "texts/interface_texts.h"
#include "settings/ini_keys.h"

namespace bv::hotkey {
namespace {

// A stored code that is empty or not a whole number loads as no key.
std::int32_t WholeNumberOrZero(const std::u16string& text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return 0;
    ascii += static_cast<char>(c);
  }
  std::size_t first = ascii.find_first_not_of(" \t");
  std::size_t last = ascii.find_last_not_of(" \t");
  if (first == std::string::npos) return 0;
  ascii = ascii.substr(first, last - first + 1);
  std::size_t digitsFrom = ascii[0] == '-' || ascii[0] == '+' ? 1 : 0;
  if (digitsFrom == ascii.size() || ascii.find_first_not_of("0123456789", digitsFrom) != std::string::npos) return 0;
  errno = 0;
  long long value = std::strtoll(ascii.c_str(), nullptr, 10);
  if (errno != 0 || value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Players pass the file around, so what it says is checked before it can
// reach the keyboard. A stored combination that the box would not have taken
// (edited by hand, or written by another program) loads as none, and so does
// one whose text says none. The codes are what gets registered, so the box
// shows their text, named as capture names it, whatever text was stored.
// The file keeps what it holds until the combination is stored again.
void HotkeyControl::LoadCombination() {
  OpenStore();
  const std::u16string storedText = Setting(u"Text", std::u16string(texts::kNoKey));
  Combination stored{std::u16string(texts::kNoKey), WholeNumberOrZero(Setting(u"KeyCode", u"0")),
                     WholeNumberOrZero(Setting(u"ModKeyCode", u"0"))};
  if (storedText == texts::kNoKey || CheckCombination(stored.keyCode, stored.modKeyCode) == CombinationUse::Refused) {
    stored = Combination{std::u16string(texts::kNoKey)};
  } else {
    stored.text = CombinationText(desktop_.keyNames(), stored.keyCode, stored.modKeyCode);
  }
  textBox_->SetText(stored.text);
  keyCode_ = stored.keyCode;
  modKeyCode_ = stored.modKeyCode;
  settled_ = std::move(stored);
}

// Writes to whichever file the latest SetIniFile of any control chose.
void HotkeyControl::SaveSettings() {
  StoreSetting(u"Text", textBox_->Text());
  StoreSetting(u"KeyCode", settings::Decimal(keyCode_));
  StoreSetting(u"ModKeyCode", settings::Decimal(modKeyCode_));
}

}  // namespace bv::hotkey
