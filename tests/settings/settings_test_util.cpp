#include "settings_test_util.h"

#include <cstdio>

#include "platform/posix/iconv_text_codec.h"

namespace bv::settings::test {

platform::Bytes Gbk(std::u16string_view text) {
  platform::IconvTextCodec codec;
  platform::Bytes out(text.size() * 2 + 1);
  out.resize(codec.WideToMultiByte(platform::kCodePageGbk, text, out.data(), out.size()));
  return out;
}

platform::Bytes Utf8(std::string_view text) { return platform::Bytes(text.begin(), text.end()); }

platform::Bytes Utf16Le(std::u16string_view text) {
  platform::Bytes out;
  for (char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return out;
}

platform::Bytes Concat(platform::Bytes a, const platform::Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Show(const platform::Bytes& bytes) {
  std::string out;
  for (std::uint8_t b : bytes) {
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

}  // namespace bv::settings::test
