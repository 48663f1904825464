#pragma once
// Our UTF-16 text and the system's wide strings: the same code units.

#include <string>
#include <string_view>

namespace bv::platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

// Borrows text's buffer, terminator included, for a call that only reads it.
inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline std::wstring WideCopy(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace bv::platform::win32
