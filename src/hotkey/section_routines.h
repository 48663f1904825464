#pragma once
#include <string>
#include <utility>

#include "hotkey/ini_routines.h"

namespace bv::hotkey {

// Other routines, every value moved to one section of the same file: a
// control names its own section ("VKCFG"), and a host that keeps its
// combination elsewhere hands it these.
class SectionRoutines final : public IniRoutines {
 public:
  SectionRoutines(IniRoutines& routines, std::u16string section)
      : routines_(routines), section_(std::move(section)) {}
  void SetIniFile(const std::u16string& fileName) override { routines_.SetIniFile(fileName); }
  std::u16string ReadIni(const std::u16string&, const std::u16string& key, const std::u16string& fallback) override {
    return routines_.ReadIni(section_, key, fallback);
  }
  void WriteIni(const std::u16string&, const std::u16string& key, const std::u16string& value) override {
    routines_.WriteIni(section_, key, value);
  }

 private:
  IniRoutines& routines_;
  std::u16string section_;
};

}  // namespace bv::hotkey
