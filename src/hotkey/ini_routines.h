#pragma once
#include <string>

namespace bv::hotkey {

// The settings file's routines that the control stores its combination with.
// SetIniFile changes the path for every user of the same routines.
class IniRoutines {
 public:
  virtual ~IniRoutines() = default;
  virtual void SetIniFile(const std::u16string& fileName) = 0;
  virtual std::u16string ReadIni(const std::u16string& section, const std::u16string& key,
                                 const std::u16string& fallback) = 0;
  virtual void WriteIni(const std::u16string& section, const std::u16string& key, const std::u16string& value) = 0;
};

}  // namespace bv::hotkey
