#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "settings/ini_routines.h"

namespace bv::hotkey {

// Other routines, every value moved to one section of the same file: a
// control names its own section ("VKCFG"), and a host that keeps its
// combination elsewhere hands it these.
class SectionRoutines final : public settings::IniRoutines {
 public:
  SectionRoutines(settings::IniRoutines& routines, std::u16string section)
      : routines_(routines), section_(std::move(section)) {}
  void SetIniFile(std::u16string_view fileName) override { routines_.SetIniFile(fileName); }
  std::u16string ReadIni(std::u16string_view, std::u16string_view key, std::u16string_view fallback) const override {
    return routines_.ReadIni(section_, key, fallback);
  }
  platform::WriteOutcome WriteIni(std::u16string_view, std::u16string_view key, std::u16string_view value) override {
    return routines_.WriteIni(section_, key, value);
  }

 private:
  settings::IniRoutines& routines_;
  std::u16string section_;
};

}  // namespace bv::hotkey
