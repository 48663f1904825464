#pragma once
// Code-point walking over UTF-16 and UTF-8, shared by the portable codecs.

#include <cstdint>
#include <string>
#include <string_view>

namespace bv::platform {

constexpr char32_t kReplacementChar = 0xFFFD;

// Next code point of text from index i (advanced); a lone surrogate yields
// kReplacementChar, as the system's converter does with flags 0.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i);

void AppendUtf8(std::string& out, char32_t cp);
void AppendUtf16(std::u16string& out, char32_t cp);

// Invalid sequences become kReplacementChar.
std::u16string Utf8ToUtf16(std::string_view bytes);

// The text cut to at most `units` UTF-16 units, without splitting a
// surrogate pair: for a fixed field of the system's.
std::u16string_view CutToUnits(std::u16string_view text, std::size_t units);

}  // namespace bv::platform
