#include "settings/hotkey_settings.h"

#include "settings/ini_keys.h"

namespace bv::settings {

std::u16string HotkeySettings::PathOf(std::u16string_view fileName) const {
  return PathBesideProgram(files_, fileName);
}

void HotkeySettings::SetIniFile(std::u16string_view fileName) { iniFilePath_ = PathOf(fileName); }

std::u16string HotkeySettings::ReadIni(std::u16string_view section, std::u16string_view key, std::u16string_view def) const {
  if (iniFilePath_.empty()) return std::u16string(def);
  std::optional<std::u16string> value = file_.Read(iniFilePath_, section, key);
  return value ? *value : std::u16string(def);
}

platform::WriteOutcome HotkeySettings::WriteIni(std::u16string_view section, std::u16string_view key,
                                        std::u16string_view value) {
  if (iniFilePath_.empty()) return platform::WriteOutcome::Failed;
  return file_.Write(iniFilePath_, section, key, value);
}

}  // namespace bv::settings
