// Building the combination from the key events of the text box.
#include <utility>

#include "hotkey/combination_rule.h"
#include "hotkey/combination_text.h"
#include "hotkey/hotkey_control.h"
#include "texts/interface_texts.h"
#include "platform/keys.h"

namespace bv::hotkey {
namespace {

namespace vk = platform::vk;
namespace shift = platform::shift;

bool IsModifierAlone(std::int16_t key) {
  return key == vk::kControl || key == vk::kShift || key == vk::kMenu || key == vk::kLWin;
}

// The mask RegisterHotKey takes, from the shift state of a key event and the
// left Windows key as the box saw it.
std::int32_t ModifierMask(bool winKeyDown, std::int16_t shiftState) {
  unsigned mask = winKeyDown ? platform::mod::kWin : 0;
  if ((shiftState & shift::kCtrl) != 0) mask |= platform::mod::kControl;
  if ((shiftState & shift::kAlt) != 0) mask |= platform::mod::kAlt;
  if ((shiftState & shift::kShift) != 0) mask |= platform::mod::kShift;
  return static_cast<std::int32_t>(mask);
}

// Centred and read-only; nothing typed ever lands in it: the box shows only
// what capture wrote.
platform::TextBoxOptions BoxOptions() {
  platform::TextBoxOptions options;
  options.alignment = platform::Alignment::Center;
  options.locked = true;
  options.takesCharacters = false;
  return options;
}

}  // namespace

HotkeyControl::HotkeyControl(platform::Desktop& desktop, settings::IniRoutines& ini, ControlHost& host, platform::Container& parent,
                   const platform::Placement& where)
    : desktop_(desktop),
      ini_(ini),
      host_(host),
      textBox_(parent.AddTextBox(where, BoxOptions())) {
  platform::TextBox& box = *textBox_;
  box.SetText(std::u16string(texts::kNoKey));
  box.SetBackColor(kBoxBackColor);
  box.SetForeColor(kBoxTextColor);
  box.on.KeyDown = [this](std::int16_t& k, std::int16_t& s) { TextKeyDown(k, s); };
  box.on.KeyUp = [this](std::int16_t& k, std::int16_t&) { TextKeyUp(k); };
}

HotkeyControl::~HotkeyControl() = default;

void HotkeyControl::Move(const platform::Placement& where) { textBox_->Move(where); }

std::u16string HotkeyControl::Text() const { return textBox_->Text(); }

void HotkeyControl::TextKeyDown(std::int16_t& keyCode, std::int16_t& shiftState) {
  if (keyCode == vk::kApps) {
    keyCode = 0;
    return;
  }
  if (!IsModifierAlone(keyCode) &&
      CheckCombination(keyCode, ModifierMask(winKeyDown_, shiftState)) == CombinationUse::Refused) {
    RestoreBeforeModifiers();
    return;
  }
  if (keyCode == vk::kLWin) winKeyDown_ = true;
  if (!IsModifierAlone(keyCode)) {
    beforeModifiers_.reset();
  } else if (!beforeModifiers_) {
    beforeModifiers_ = Combination{textBox_->Text(), keyCode_, modKeyCode_};
  }

  modKeyCode_ = ModifierMask(winKeyDown_, shiftState);
  keyCode_ = IsModifierAlone(keyCode) ? 0 : keyCode;
  std::u16string display = CombinationText(desktop_.keyNames(), keyCode_, modKeyCode_);

  if (hotKeyEnabled_) SetHotKeyEnabled(false);
  textBox_->SetText(display);
  CaretToEnd();
  if (keyCode_ != 0) Settle();
}

void HotkeyControl::TextKeyUp(std::int16_t keyCode) {
  if (keyCode == vk::kLWin) winKeyDown_ = false;
  if (keyCode_ == 0) {
    textBox_->SetText(std::u16string(texts::kNoKey));
    modKeyCode_ = 0;
    beforeModifiers_.reset();
    Settle();
  }
  CaretToEnd();
}

// A combination is settled once it has a main key, or once the keys are up
// without one; what the box shows while modifiers are held is not.
void HotkeyControl::Settle() {
  Combination now{textBox_->Text(), keyCode_, modKeyCode_};
  if (now == settled_) return;
  settled_ = std::move(now);
  platform::Raise(on.CombinationChanged);
}

// A refused key leaves the box as it was before the modifiers held with it
// went down: those already replaced what it showed.
void HotkeyControl::RestoreBeforeModifiers() {
  if (!beforeModifiers_) return;
  Combination before = *std::exchange(beforeModifiers_, std::nullopt);
  keyCode_ = before.keyCode;
  modKeyCode_ = before.modKeyCode;
  textBox_->SetText(before.text);
  CaretToEnd();
}

void HotkeyControl::CaretToEnd() { textBox_->SetSelStart(static_cast<int>(textBox_->Text().size())); }

}  // namespace bv::hotkey
