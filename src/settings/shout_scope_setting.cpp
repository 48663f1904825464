#include "settings/shout_scope_setting.h"

#include "settings/ini_keys.h"

namespace bv::settings {

std::u16string ShoutScopeSetting::Path() const { return SettingsFilePath(files_); }

ShoutScope ShoutScopeSetting::Read() const {
  std::optional<std::u16string> value = file_.Read(Path(), kProgramSection, kOnlyInGameKey);
  return value && *value == u"1" ? ShoutScope::GameOnly : ShoutScope::Everywhere;
}

platform::WriteOutcome ShoutScopeSetting::Write(ShoutScope scope) {
  return file_.Write(Path(), kProgramSection, kOnlyInGameKey, scope == ShoutScope::GameOnly ? u"1" : u"0");
}

}  // namespace bv::settings
