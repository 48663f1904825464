#include "platform/win32/text_codec.h"

#include <windows.h>

#include <climits>

namespace bv::platform::win32 {

std::size_t Win32TextCodec::WideToMultiByte(unsigned codePage, std::u16string_view text,
                                            std::uint8_t* out, std::size_t outSize) {
  if (text.empty() || text.size() > INT_MAX) return 0;
  int room = outSize > INT_MAX ? INT_MAX : static_cast<int>(outSize);
  int written = ::WideCharToMultiByte(codePage, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                      static_cast<int>(text.size()), reinterpret_cast<char*>(out),
                                      room, nullptr, nullptr);
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

std::u16string Win32TextCodec::MultiByteToWide(unsigned codePage, const std::uint8_t* bytes,
                                               std::size_t size) {
  if (size == 0 || size > INT_MAX) return {};
  const char* src = reinterpret_cast<const char*>(bytes);
  int n = ::MultiByteToWideChar(codePage, 0, src, static_cast<int>(size), nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  ::MultiByteToWideChar(codePage, 0, src, static_cast<int>(size), reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

}  // namespace bv::platform::win32
