#include "platform/posix/iconv_text_codec.h"

#include <cstring>
#include <string>

#include "platform/portable/utf16.h"

namespace bv::platform {
namespace {

const char* IconvName(unsigned codePage) {
  switch (codePage) {
    case kCodePageGbk: return "CP936";
    case 1252: return "CP1252";
    default: return nullptr;
  }
}

// Converts one chunk; false when the input cannot be represented or is invalid.
bool Convert(iconv_t cd, const std::string& in, std::string& out) {
  char buffer[16];
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return false;
  out.append(buffer, sizeof buffer - dstLeft);
  return true;
}

}  // namespace

iconv_t IconvTextCodec::Converter(const char* to, const char* from) {
  auto key = std::make_pair(std::string(to), std::string(from));
  auto it = converters_.find(key);
  if (it == converters_.end()) {
    it = converters_.emplace(key, UniqueConverter(iconv_open(to, from))).first;
  }
  return it->second.get();
}

std::size_t IconvTextCodec::WideToMultiByte(unsigned codePage, std::u16string_view text,
                                            std::uint8_t* out, std::size_t outSize) {
  std::string bytes;
  if (codePage == kCodePageUtf8) {
    for (std::size_t i = 0; i < text.size();) AppendUtf8(bytes, NextCodePoint(text, i));
  } else {
    const char* name = IconvName(codePage);
    if (name == nullptr) return 0;
    iconv_t cd = Converter(name, "UTF-8");
    if (cd == NoConverter()) return 0;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] < 0x80) {
        bytes += static_cast<char>(text[i++]);
        continue;
      }
      std::string utf8;
      AppendUtf8(utf8, NextCodePoint(text, i));
      if (!Convert(cd, utf8, bytes)) bytes += '?';
    }
  }
  if (bytes.empty() || bytes.size() > outSize) return 0;
  std::memcpy(out, bytes.data(), bytes.size());
  return bytes.size();
}

std::u16string IconvTextCodec::MultiByteToWide(unsigned codePage, const std::uint8_t* bytes,
                                               std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(bytes), size);
  if (codePage == kCodePageUtf8) return Utf8ToUtf16(in);
  const char* name = IconvName(codePage);
  if (name == nullptr) return {};
  iconv_t cd = Converter("UTF-8", name);
  if (cd == NoConverter()) return {};
  std::u16string result;
  std::size_t i = 0;
  while (i < in.size()) {
    if (static_cast<unsigned char>(in[i]) < 0x80) {
      result += static_cast<char16_t>(in[i++]);
      continue;
    }
    // A character is one byte, or two for a lead byte of a double-byte code page.
    bool leadByte = codePage == kCodePageGbk && static_cast<unsigned char>(in[i]) >= 0x81;
    std::size_t len = leadByte && i + 1 < in.size() ? 2 : 1;
    std::string utf8;
    if (Convert(cd, std::string(in.substr(i, len)), utf8)) {
      result += Utf8ToUtf16(utf8);
    } else if (len == 2 && Convert(cd, std::string(in.substr(i, 1)), utf8)) {
      result += Utf8ToUtf16(utf8);
      len = 1;
    } else {
      result += u'?';
    }
    i += len;
  }
  return result;
}

}  // namespace bv::platform
