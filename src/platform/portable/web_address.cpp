#include "platform/portable/web_address.h"

#include <algorithm>

#include "platform/portable/utf16.h"

namespace bv::platform {
namespace {

constexpr std::u16string_view kHttps = u"https://";

char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsEscapeAt(std::u16string_view text, std::size_t i) {
  return i + 2 < text.size() && text[i] == u'%' && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0;
}

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Unreserved characters and URL syntax, the characters an https address
// keeps as they are.
bool KeptInHttps(char16_t c) {
  return IsAsciiAlnum(c) || std::u16string_view(u"-._~:/?#[]@!$&'()*+,;=").find(c) != std::u16string_view::npos;
}

void AppendEscape(std::u16string& out, unsigned byte) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u'%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

void AppendEncoded(std::u16string& out, char32_t cp) {
  std::string bytes;
  AppendUtf8(bytes, cp);
  for (char b : bytes) AppendEscape(out, static_cast<unsigned char>(b));
}

// Path, query and fragment: an existing escape is kept (in upper case), a
// second '#' is data of the fragment.
std::u16string EncodeRest(std::u16string_view rest) {
  std::u16string out;
  bool inQuery = false, inFragment = false;
  std::size_t i = 0;
  while (i < rest.size()) {
    const char16_t c = rest[i];
    if (IsEscapeAt(rest, i)) {
      AppendEscape(out, static_cast<unsigned>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2])));
      i += 3;
      continue;
    }
    const char32_t cp = NextCodePoint(rest, i);
    if (c == u'\\' && !inQuery && !inFragment) {
      out += u'/';
    } else if (c == u'#' && inFragment) {
      AppendEscape(out, '#');
    } else if (cp < 0x80 && KeptInHttps(static_cast<char16_t>(cp))) {
      out += static_cast<char16_t>(cp);
      if (c == u'?') inQuery = true;
      if (c == u'#') inFragment = true;
    } else {
      AppendEncoded(out, cp);
    }
  }
  return out;
}

bool IsHostCharacter(char16_t c) { return IsAsciiAlnum(c) || c == u'-' || c == u'.' || c == u'_'; }

// Runs of escapes become the characters their UTF-8 bytes spell; bytes that
// spell none stay escapes.
std::u16string DecodeEscapes(std::u16string_view text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsEscapeAt(text, i)) {
      out += text[i++];
      continue;
    }
    std::string bytes;
    while (IsEscapeAt(text, i)) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
    }
    const std::u16string decoded = Utf8ToUtf16(bytes);
    if (decoded.find(static_cast<char16_t>(kReplacementChar)) == std::u16string::npos) {
      out += decoded;
    } else {
      for (char b : bytes) AppendEscape(out, static_cast<unsigned char>(b));
    }
  }
  return out;
}

}  // namespace

std::u16string CanonicalHttpsAddress(std::u16string_view address) {
  if (!StartsWithIgnoringAsciiCase(address, kHttps)) return {};
  const std::u16string_view rest = address.substr(kHttps.size());
  const std::size_t authorityEnd = std::min(rest.size(), rest.find_first_of(u"/\\?#"));
  std::u16string_view host = rest.substr(0, authorityEnd);
  const std::size_t colon = host.find(u':');
  if (colon != std::u16string_view::npos) {
    const std::u16string_view port = host.substr(colon + 1);
    if (!port.empty() && port != u"443") return {};
    host = host.substr(0, colon);
  }
  if (host.empty()) return {};
  std::u16string out(kHttps);
  for (char16_t c : host) {
    if (!IsHostCharacter(c)) return {};  // user information, escapes, blanks, non-ASCII names
    out += LowerAscii(c);
  }
  const std::u16string encoded = EncodeRest(rest.substr(authorityEnd));
  if (encoded.empty() || encoded[0] != u'/') out += u'/';
  return out + encoded;
}

std::u16string_view HostOf(std::u16string_view canonicalHttps) {
  if (!StartsWithIgnoringAsciiCase(canonicalHttps, kHttps)) return {};
  const std::u16string_view rest = canonicalHttps.substr(kHttps.size());
  return rest.substr(0, std::min(rest.size(), rest.find(u'/')));
}

std::u16string ResourcePageAddress(std::u16string_view modulePath, std::u16string_view name) {
  std::u16string out = u"res://";
  for (char16_t c : modulePath) {
    if (c >= 0x80 || IsAsciiAlnum(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~' || c == u':') {
      out += c;
    } else {
      AppendEscape(out, c);
    }
  }
  return out + u"/" + std::u16string(name);
}

std::u16string ComparableAddress(std::u16string_view address) {
  std::u16string out = DecodeEscapes(address.substr(0, std::min(address.size(), address.find(u'#'))));
  for (char16_t& c : out) c = c == u'\\' ? u'/' : LowerAscii(c);
  return out;
}

}  // namespace bv::platform
