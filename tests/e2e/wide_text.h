#pragma once
// UTF-8 to UTF-16 for the end-to-end test tools, which talk UTF-8 to the
// Python side and UTF-16 to Windows.

#include <windows.h>

#include <string>

inline std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}
