#pragma once
#include "hotkey/ini_routines.h"
#include "settings/hotkey_settings.h"

namespace bv::hotkey {

// The hotkey controls' routines, backed by the program's one HotkeySettings.
class HotkeySettingsRoutines final : public IniRoutines {
 public:
  explicit HotkeySettingsRoutines(settings::HotkeySettings& ini) : ini_(ini) {}
  void SetIniFile(const std::u16string& fileName) override { ini_.SetIniFile(fileName); }
  std::u16string ReadIni(const std::u16string& section, const std::u16string& key,
                         const std::u16string& fallback) override {
    return ini_.ReadIni(section, key, fallback);
  }
  // Written inside the caller's batch: whether it reached the disk is the
  // batch's commit to say (the main window tells the player).
  void WriteIni(const std::u16string& section, const std::u16string& key, const std::u16string& value) override {
    ini_.WriteIni(section, key, value);
  }

 private:
  settings::HotkeySettings& ini_;
};

}  // namespace bv::hotkey
