#pragma once
// Two hotkey controls as the main window holds them, S1 on Ctrl+F9 and S2 on
// Ctrl+F10 as stored in bvset.ini (or with another modifier code), both
// switched on, for the game-only test and benchmark.

#include <array>
#include <memory>
#include <string>

#include "hotkey/hotkey_control.h"

namespace bv::test {

class SlotHost final : public hotkey::ControlHost {
 public:
  explicit SlotHost(std::u16string name) : name_(std::move(name)) {}
  bool UserMode() const override { return true; }
  std::u16string ControlName() const override { return name_; }
  platform::Font AmbientFont() const override { return platform::Font{}; }
  void PropertyChanged(const std::string&) override {}
  platform::MessageBoxAnswer ShowMessageBox(const std::u16string&, const std::u16string&, unsigned) override {
    ++boxes;
    return platform::MessageBoxAnswer::Ok;
  }
  int boxes = 0;

 private:
  std::u16string name_;
};

class StoredTwoSlots final : public settings::IniRoutines {
 public:
  explicit StoredTwoSlots(std::u16string modifiers) : modifiers_(std::move(modifiers)) {}
  void SetIniFile(std::u16string_view) override {}
  std::u16string ReadIni(std::u16string_view, std::u16string_view key, std::u16string_view fallback) const override {
    if (key == u"S1Text") return u"Ctrl + F9";
    if (key == u"S1KeyCode") return u"120";
    if (key == u"S2Text") return u"Ctrl + F10";
    if (key == u"S2KeyCode") return u"121";
    if (key == u"S1ModKeyCode" || key == u"S2ModKeyCode") return modifiers_;
    return std::u16string(fallback);
  }
  platform::WriteOutcome WriteIni(std::u16string_view, std::u16string_view, std::u16string_view) override {
    return platform::WriteOutcome::Written;
  }

 private:
  std::u16string modifiers_;
};

struct TwoSlots {
  // modifiers as bvset.ini stores them: 2 Ctrl, 1 Alt.
  TwoSlots(platform::Desktop& desktop, platform::Container& form, std::u16string modifiers = u"2")
      : ini(std::move(modifiers)) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      keys[k] = std::make_unique<hotkey::HotkeyControl>(desktop, ini, hosts[k], form,
                                                        platform::Placement{12, 10 + 32.0 * k, 69, 19});
      keys[k]->ReadProperties({});
      keys[k]->SetHotKeyEnabled(true);
    }
  }
  StoredTwoSlots ini;
  std::array<SlotHost, 2> hosts{SlotHost(u"S1"), SlotHost(u"S2")};
  std::array<std::unique_ptr<hotkey::HotkeyControl>, 2> keys;
};

}  // namespace bv::test
