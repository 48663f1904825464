#pragma once
#include <string>

namespace bv::platform {

// The per-user settings store, by application, section and key.
class UserSettings {
 public:
  virtual ~UserSettings() = default;
  // The last value saved, else the default.
  virtual std::u16string Read(const std::u16string& app, const std::u16string& section,
                              const std::u16string& key, const std::u16string& fallback) = 0;
  virtual void Write(const std::u16string& app, const std::u16string& section, const std::u16string& key,
                     const std::u16string& value) = 0;
};

}  // namespace bv::platform
