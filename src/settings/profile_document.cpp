#include "settings/profile_document.h"

#include <algorithm>
#include <iterator>

#include "platform/portable/utf16.h"

namespace bv::settings {
namespace {

using platform::Bytes;

constexpr std::uint8_t kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
constexpr std::uint8_t kUtf16LeBom[] = {0xFF, 0xFE};

// The blanks the system's reader drops around names and values; ^Z is one
// because old DOS editors end files with it.
bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x1A; }

// Other readers also drop Unicode spaces; a value that starts or ends with
// one is quoted so that every reader returns it whole.
bool IsWideBlank(char16_t c) {
  return IsBlank(c) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::u16string Unquote(std::u16string_view value) {
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::u16string(value);
}

// What the reader will give back for a value: a line break would end the
// line and turn the rest into entries of its own, and the system's strings
// end at the first NUL.
std::u16string Storable(std::u16string_view value) {
  std::u16string out(value.substr(0, value.find(u'\0')));
  std::replace(out.begin(), out.end(), u'\r', u' ');
  std::replace(out.begin(), out.end(), u'\n', u' ');
  return out;
}

std::u16string Quoted(const std::u16string& value) {
  if (value.empty()) return value;
  bool trimmedOrUnquoted = IsWideBlank(value.front()) || IsWideBlank(value.back()) ||
                           IsQuote(value.front()) || IsQuote(value.back());
  return trimmedOrUnquoted ? u'"' + value + u'"' : value;
}

bool Holds(std::u16string_view s, char16_t c) { return s.find(c) != std::u16string_view::npos; }

bool UsableName(std::u16string_view name) {
  return !name.empty() && !Holds(name, u'\r') && !Holds(name, u'\n') && !Holds(name, u'\0');
}

// Case folding for the letters code page 936 holds: Latin, Greek, Cyrillic
// and their full-width forms.
char16_t Fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);
  return c;
}

}  // namespace

// Current Notepad saves UTF-8 without a mark. Text in code page 936 is
// almost never valid UTF-8 once it holds a Chinese character (its lead bytes
// 0x81-0xFE are followed by bytes that UTF-8 does not allow there), so a file
// that is valid UTF-8 throughout and holds a multi-byte sequence is read as
// UTF-8. A file of plain ASCII is the same in both and stays in code page 936.
ProfileDocument::Utf8Form ProfileDocument::FormOf(const Bytes& bytes) {
  Utf8Form form = Utf8Form::Ascii;
  auto within = [](std::uint8_t b, std::uint8_t low, std::uint8_t high) { return b >= low && b <= high; };
  for (std::size_t i = 0; i < bytes.size();) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The second byte's range depends on the lead byte: no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (within(lead, 0xC2, 0xDF)) {
      length = 2;
    } else if (within(lead, 0xE0, 0xEF)) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (within(lead, 0xF0, 0xF4)) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return Utf8Form::Invalid;
    }
    if (i + length > bytes.size() || !within(bytes[i + 1], low, high)) return Utf8Form::Invalid;
    for (std::size_t k = 2; k < length; ++k) {
      if (!within(bytes[i + k], 0x80, 0xBF)) return Utf8Form::Invalid;
    }
    form = Utf8Form::MultiByte;
    i += length;
  }
  return form;
}

bool SameProfileName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Fold(x) == Fold(y); });
}

// ---------------------------------------------------------------- reading

ProfileDocument ProfileDocument::Empty(platform::TextCodec& codec) {
  return ProfileDocument(codec, ProfileEncoding::CodePage936);
}

ProfileDocument ProfileDocument::Parse(const Bytes& bytes, platform::TextCodec& codec) {
  auto startsWith = [&](const auto& mark) {
    return bytes.size() >= std::size(mark) && std::equal(std::begin(mark), std::end(mark), bytes.begin());
  };
  ProfileEncoding encoding = ProfileEncoding::CodePage936;
  std::size_t start = 0;
  if (startsWith(kUtf8Bom)) {
    encoding = ProfileEncoding::Utf8;
    start = std::size(kUtf8Bom);
  } else if (startsWith(kUtf16LeBom)) {
    encoding = ProfileEncoding::Utf16Le;
    start = std::size(kUtf16LeBom);
  } else if (FormOf(bytes) == Utf8Form::MultiByte) {
    encoding = ProfileEncoding::Utf8;  // and written back without a mark, as the editor left it
  }

  ProfileDocument doc(codec, encoding);
  const std::size_t unit = doc.UnitSize();
  const std::size_t end = start + (bytes.size() - start) / unit * unit;
  doc.bom_.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
  doc.tail_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());

  auto unitAt = [&](std::size_t i) -> char16_t {
    return static_cast<char16_t>(unit == 1 ? bytes[i] : bytes[i] | bytes[i + 1] << 8);
  };
  auto slice = [&](std::size_t from, std::size_t to) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
  };

  std::size_t lineStart = start;
  for (std::size_t i = start; i < end;) {
    char16_t c = unitAt(i);
    if (c != u'\r' && c != u'\n') {
      i += unit;
      continue;
    }
    std::size_t next = i + unit;
    if (c == u'\r' && next < end && unitAt(next) == u'\n') next += unit;
    doc.lines_.push_back(doc.MakeLine(slice(lineStart, i), slice(i, next)));
    i = lineStart = next;
  }
  if (lineStart < end) doc.lines_.push_back(doc.MakeLine(slice(lineStart, end), {}));
  return doc;
}

ProfileDocument::Line ProfileDocument::MakeLine(Bytes text, Bytes end) const {
  Line line;
  std::u16string decoded = Decode(text);
  line.form = FormOf(text);
  line.text = std::move(text);
  line.end = std::move(end);

  std::u16string_view s = Trim(decoded);
  if (!s.empty() && s.front() == u'[') {
    std::size_t close = s.rfind(u']');
    if (close != std::u16string_view::npos) {
      line.kind = Kind::Section;
      line.name = Trim(s.substr(1, close - 1));
      return line;
    }
  }
  std::size_t equals = s.find(u'=');
  if (equals != std::u16string_view::npos) {
    line.kind = Kind::Entry;
    line.name = Trim(s.substr(0, equals));
    line.value = Trim(s.substr(equals + 1));
  }
  return line;
}

std::u16string ProfileDocument::Decode(const Bytes& text) const {
  switch (encoding_) {
    case ProfileEncoding::Utf8:
      return platform::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    case ProfileEncoding::Utf16Le: {
      std::u16string out;
      for (std::size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char16_t>(text[i] | text[i + 1] << 8);
      return out;
    }
    case ProfileEncoding::CodePage936:
      break;
  }
  return codec_->MultiByteToWide(platform::kCodePageGbk, text.data(), text.size());
}

std::optional<std::size_t> ProfileDocument::FindSection(std::u16string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && SameProfileName(lines_[i].name, name)) return i;
  }
  return std::nullopt;
}

std::size_t ProfileDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

std::optional<std::size_t> ProfileDocument::FindKey(std::size_t header, std::u16string_view key) const {
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Entry && SameProfileName(lines_[i].name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::u16string> ProfileDocument::Get(std::u16string_view section, std::u16string_view key) const {
  auto header = FindSection(Trim(section));
  if (!header) return std::nullopt;
  auto entry = FindKey(*header, Trim(key));
  if (!entry) return std::nullopt;
  return Unquote(lines_[*entry].value);
}

// ---------------------------------------------------------------- writing

std::optional<Bytes> ProfileDocument::Encode(std::u16string_view text) const {
  Bytes out;
  switch (encoding_) {
    case ProfileEncoding::Utf8: {
      std::string utf8;
      for (std::size_t i = 0; i < text.size();) platform::AppendUtf8(utf8, platform::NextCodePoint(text, i));
      out.assign(utf8.begin(), utf8.end());
      return out;
    }
    case ProfileEncoding::Utf16Le:
      for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
      }
      return out;
    case ProfileEncoding::CodePage936:
      break;
  }
  if (text.empty()) return out;
  // Two bytes per character at most; a surrogate pair becomes one "?".
  out.resize(text.size() * 2);
  std::size_t n = codec_->WideToMultiByte(platform::kCodePageGbk, text, out.data(), out.size());
  if (n == 0) return std::nullopt;
  out.resize(n);
  return out;
}

Bytes ProfileDocument::LineBreak() const {
  if (encoding_ == ProfileEncoding::Utf16Le) return {'\r', 0, '\n', 0};
  return {'\r', '\n'};
}

// Lines never join: a multi-byte sequence cannot hold a line end, so the
// file is valid UTF-8 exactly when each of its lines is.
bool ProfileDocument::WouldReadAsUtf8(std::optional<std::size_t> replaced,
                                      std::initializer_list<const Bytes*> added) const {
  if (encoding_ != ProfileEncoding::CodePage936) return false;
  bool multiByte = false;
  for (const Bytes* text : added) {
    Utf8Form form = FormOf(*text);
    if (form == Utf8Form::Invalid) return false;
    multiByte |= form == Utf8Form::MultiByte;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i == replaced) continue;
    if (lines_[i].form == Utf8Form::Invalid) return false;
    multiByte |= lines_[i].form == Utf8Form::MultiByte;
  }
  return multiByte;
}

void ProfileDocument::InsertLine(std::size_t at, Bytes text) {
  if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = LineBreak();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(text), LineBreak()));
}

// A change after which a file in code page 936 would read as UTF-8 is
// refused: the file would no longer give back what it holds.
bool ProfileDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  std::u16string_view sectionName = Trim(section), keyName = Trim(key);
  if (!UsableName(sectionName) || Holds(sectionName, u']')) return false;
  // A key that looked like a section header would become one when read back.
  if (!UsableName(keyName) || Holds(keyName, u'=') || keyName.front() == u'[') return false;

  const std::u16string stored = Storable(value);
  const std::u16string entryValue = Quoted(stored);

  auto header = FindSection(sectionName);
  if (!header) {
    // Both lines or neither: a header alone would be a new, empty section.
    std::optional<Bytes> headerText = Encode(u"[" + std::u16string(sectionName) + u"]");
    std::optional<Bytes> entryText = Encode(std::u16string(keyName) + u"=" + entryValue);
    if (!headerText || !entryText || WouldReadAsUtf8(std::nullopt, {&*headerText, &*entryText})) return false;
    InsertLine(lines_.size(), std::move(*headerText));
    InsertLine(lines_.size(), std::move(*entryText));
    return true;
  }

  if (auto entry = FindKey(*header, keyName)) {
    Line& line = lines_[*entry];
    if (Unquote(line.value) == stored) return true;
    // The key keeps its spelling in the file; only this line changes.
    std::optional<Bytes> text = Encode(line.name + u"=" + entryValue);
    if (!text || WouldReadAsUtf8(*entry, {&*text})) return false;
    line = MakeLine(std::move(*text), std::move(line.end));
    return true;
  }

  std::size_t at = *header + 1;
  const std::size_t end = SectionEnd(*header);
  for (std::size_t i = at; i < end; ++i) {
    if (lines_[i].kind == Kind::Entry) at = i + 1;
  }
  std::optional<Bytes> text = Encode(std::u16string(keyName) + u"=" + entryValue);
  if (!text || WouldReadAsUtf8(std::nullopt, {&*text})) return false;
  InsertLine(at, std::move(*text));
  return true;
}

void ProfileDocument::RemoveKey(std::u16string_view section, std::u16string_view key) {
  std::u16string_view sectionName = Trim(section), keyName = Trim(key);
  for (std::size_t header = 0; header < lines_.size(); ++header) {
    if (lines_[header].kind != Kind::Section || !SameProfileName(lines_[header].name, sectionName)) continue;
    while (auto entry = FindKey(header, keyName)) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*entry));
  }
}

void ProfileDocument::RemoveSection(std::u16string_view section) {
  std::u16string_view name = Trim(section);
  while (auto header = FindSection(name)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)));
  }
}

bool ProfileDocument::RenameSection(std::u16string_view from, std::u16string_view to) {
  std::u16string_view oldName = Trim(from), newName = Trim(to);
  if (!UsableName(newName) || Holds(newName, u']')) return false;
  std::optional<Bytes> text = Encode(u"[" + std::u16string(newName) + u"]");
  if (!text) return false;
  for (Line& line : lines_) {
    if (line.kind != Kind::Section || !SameProfileName(line.name, oldName)) continue;
    line = MakeLine(*text, std::move(line.end));
  }
  return true;
}

Bytes ProfileDocument::Serialize() const {
  Bytes out = bom_;
  for (const Line& line : lines_) {
    out.insert(out.end(), line.text.begin(), line.text.end());
    out.insert(out.end(), line.end.begin(), line.end.end());
  }
  out.insert(out.end(), tail_.begin(), tail_.end());
  return out;
}

}  // namespace bv::settings
