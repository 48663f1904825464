#include "settings/scheme_settings.h"

#include "settings/ini_keys.h"

namespace bv::settings {

std::u16string SchemeSettings::IniPath() const { return SettingsFilePath(files_); }

std::u16string SchemeSettings::GetIniString(std::u16string_view section, std::u16string_view key, std::u16string_view def) {
  std::u16string path = IniPath();
  std::optional<std::u16string> value = file_.Read(path, section, key);
  if (value && !value->empty()) return *value;
  file_.Write(path, section, key, def);
  return std::u16string(def);
}

platform::WriteOutcome SchemeSettings::SetIniString(std::u16string_view section, std::u16string_view key,
                                           std::u16string_view value) {
  return file_.Write(IniPath(), section, key, value);
}

}  // namespace bv::settings
