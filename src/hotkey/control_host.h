#pragma once
// What a reusable control asks of the form that hosts it, and the property
// set the host keeps for it with the form. There is no form designer: the
// host supplies the set as plain data.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/message_box.h"
#include "platform/ui.h"

namespace bv::hotkey {

using PropertyValue = std::variant<bool, std::int16_t, std::int32_t, platform::Color, std::u16string,
                                   platform::Font>;

// A form's stored property set for one control: entry name to value.
struct StoredProperties {
  std::map<std::string, PropertyValue> entries;

  // The entry if present and of the expected type, else the default.
  template <typename T>
  T Read(const std::string& name, const T& fallback) const {
    auto it = entries.find(name);
    if (it == entries.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value == nullptr ? fallback : *value;
  }
  // The host keeps only what differs from the default.
  template <typename T>
  void Write(const std::string& name, const T& value, const T& fallback) {
    if (value == fallback) entries.erase(name);
    else entries[name] = value;
  }
};

class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // True when the form runs, false when a designer hosts it.
  virtual bool UserMode() const = 0;
  // The name the container knows the control by, e.g. "S1".
  virtual std::u16string ControlName() const = 0;
  virtual platform::Font AmbientFont() const = 0;
  // The stored set needs saving.
  virtual void PropertyChanged(const std::string& name) = 0;
  // A message box of the form's, modal to it; returns the button pressed.
  virtual platform::MessageBoxAnswer ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                                    unsigned flags) = 0;
};

}  // namespace bv::hotkey
