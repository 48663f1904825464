#pragma once
// Message boxes, key names and the per-user settings store of the system.
#include "platform/key_names.h"
#include "platform/message_box.h"
#include "platform/user_settings.h"

namespace bv::platform::win32 {

class Win32MessageBoxes final : public MessageBoxes {
 public:
  MessageBoxAnswer Show(WindowId owner, const std::u16string& text, const std::u16string& title,
                        unsigned flags) override;
};

// Names in the system's ANSI code page, widened with the same code page.
class Win32KeyNames final : public KeyNames {
 public:
  std::uint32_t ScanCode(std::uint32_t virtualKey) override;
  std::u16string KeyName(std::int32_t keyLParam, int bufferSize) override;
};

// HKEY_CURRENT_USER\Software\Brelvox\<application>\<section>, string values.
class Win32UserSettings final : public UserSettings {
 public:
  std::u16string Read(const std::u16string& app, const std::u16string& section, const std::u16string& key,
                      const std::u16string& fallback) override;
  void Write(const std::u16string& app, const std::u16string& section, const std::u16string& key,
             const std::u16string& value) override;
};

}  // namespace bv::platform::win32
