#pragma once
// Where the hotkey controls keep their combinations: an INI file's
// routines. SetIniFile changes the file for every user of the same routines.

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace bv::settings {

class IniRoutines {
 public:
  virtual ~IniRoutines() = default;
  virtual void SetIniFile(std::u16string_view fileName) = 0;
  virtual std::u16string ReadIni(std::u16string_view section, std::u16string_view key,
                                 std::u16string_view fallback) const = 0;
  virtual platform::WriteOutcome WriteIni(std::u16string_view section, std::u16string_view key,
                                          std::u16string_view value) = 0;
};

}  // namespace bv::settings
