#include "settings/rw_ini.h"

#include "settings/layout.h"

namespace bv::settings {

std::u16string RWIni::IniPath() const {
  // The separator is added even after a drive's root ("C:\\bvset.ini"): the
  // system reads the doubled separator as one.
  return files_.ProgramFolder() + u"\\" + std::u16string(kIniFileName);
}

std::u16string RWIni::GetIniString(std::u16string_view section, std::u16string_view key, std::u16string_view def) {
  std::u16string path = IniPath();
  std::optional<std::u16string> value = file_.Read(path, section, key);
  if (value && !value->empty()) return *value;
  file_.Write(path, section, key, def);
  return std::u16string(def);
}

platform::WriteOutcome RWIni::SetIniString(std::u16string_view section, std::u16string_view key,
                                           std::u16string_view value) {
  return file_.Write(IniPath(), section, key, value);
}

}  // namespace bv::settings
