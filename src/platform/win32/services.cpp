#include "platform/win32/services.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace bv::platform::win32 {
namespace {

std::wstring KeyPath(const std::u16string& app, const std::u16string& section) {
  return L"Software\\Brelvox\\" + std::wstring(Wide(app)) + L"\\" + Wide(section);
}

}  // namespace

// The flags and answers go to and come from the system unchanged.
static_assert(mb::kOk == MB_OK && mb::kYesNo == MB_YESNO && mb::kIconError == MB_ICONERROR &&
              mb::kIconQuestion == MB_ICONQUESTION && mb::kIconExclamation == MB_ICONEXCLAMATION &&
              mb::kDefButton2 == MB_DEFBUTTON2);
static_assert(static_cast<int>(MessageBoxAnswer::Ok) == IDOK && static_cast<int>(MessageBoxAnswer::Cancel) == IDCANCEL &&
              static_cast<int>(MessageBoxAnswer::Yes) == IDYES && static_cast<int>(MessageBoxAnswer::No) == IDNO);

MessageBoxAnswer Win32MessageBoxes::Show(WindowId owner, const std::u16string& text, const std::u16string& title,
                                         unsigned flags) {
  int answer = ::MessageBoxW(reinterpret_cast<HWND>(owner), Wide(text), Wide(title), flags);
  return static_cast<MessageBoxAnswer>(answer);
}

std::uint32_t Win32KeyNames::ScanCode(std::uint32_t virtualKey) { return ::MapVirtualKeyA(virtualKey, 0); }

std::u16string Win32KeyNames::KeyName(std::int32_t keyLParam, int bufferSize) {
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 1), '\0');
  int length = ::GetKeyNameTextA(keyLParam, buffer.data(), bufferSize);
  if (length <= 0) return u"";
  int wide = ::MultiByteToWideChar(CP_ACP, 0, buffer.data(), length, nullptr, 0);
  std::wstring name(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, buffer.data(), length, name.data(), wide);
  return std::u16string(reinterpret_cast<const char16_t*>(name.data()), name.size());
}

std::u16string Win32UserSettings::Read(const std::u16string& app, const std::u16string& section,
                                       const std::u16string& key, const std::u16string& fallback) {
  UniqueRegKey opened;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, KEY_QUERY_VALUE, opened.put()) !=
      ERROR_SUCCESS)
    return fallback;
  DWORD type = 0, size = 0;
  if (::RegQueryValueExW(opened.get(), Wide(key), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return fallback;
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  DWORD capacity = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (::RegQueryValueExW(opened.get(), Wide(key), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &capacity) !=
      ERROR_SUCCESS)
    return fallback;
  value.resize(capacity / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return std::u16string(reinterpret_cast<const char16_t*>(value.data()), value.size());
}

void Win32UserSettings::Write(const std::u16string& app, const std::u16string& section, const std::u16string& key,
                              const std::u16string& value) {
  UniqueRegKey created;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        created.put(), nullptr) != ERROR_SUCCESS)
    return;
  ::RegSetValueExW(created.get(), Wide(key), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

}  // namespace bv::platform::win32
