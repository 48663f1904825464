#include "settings/profile_document.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

// FNV-1a over the folded name: names the reader takes as the same hash alike.
std::uint64_t NameHash(std::u16string_view name) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (char16_t c : name) {
    hash ^= Fold(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

}  // namespace

// Current Notepad saves UTF-8 without a mark. Text in code page 936 is
// almost never valid UTF-8 once it holds a Chinese character (its lead bytes
// 0x81-0xFE are followed by bytes that UTF-8 does not allow there), so a file
// that is valid UTF-8 throughout and holds a multi-byte sequence is read as
// UTF-8. A file of plain ASCII is the same in both and stays in code page 936.
ProfileDocument::Utf8Form ProfileDocument::FormOf(const std::uint8_t* bytes, std::size_t size) {
  Utf8Form form = Utf8Form::Ascii;
  auto within = [](std::uint8_t b, std::uint8_t low, std::uint8_t high) { return b >= low && b <= high; };
  for (std::size_t i = 0; i < size;) {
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
    if (i + length > size || !within(bytes[i + 1], low, high)) return Utf8Form::Invalid;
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

// ---------------------------------------------------------------- lines

ProfileDocument::Utf8Form ProfileDocument::Combined(Utf8Form a, Utf8Form b) {
  if (a == Utf8Form::Invalid || b == Utf8Form::Invalid) return Utf8Form::Invalid;
  if (a == Utf8Form::MultiByte || b == Utf8Form::MultiByte) return Utf8Form::MultiByte;
  return Utf8Form::Ascii;
}

std::uint64_t ProfileDocument::EntryKey(Id header, std::uint64_t keyHash) {
  std::uint64_t x = (static_cast<std::uint64_t>(header) + 1) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 31;
  return keyHash ^ x;
}

std::u16string ProfileDocument::Decode(const std::uint8_t* bytes, std::size_t size) const {
  switch (encoding_) {
    case ProfileEncoding::Utf8:
      return platform::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes), size));
    case ProfileEncoding::Utf16Le: {
      std::u16string out;
      out.reserve(size / 2);
      for (std::size_t i = 0; i + 1 < size; i += 2) out += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
      return out;
    }
    case ProfileEncoding::CodePage936:
      break;
  }
  if (size == 0) return {};
  return codec_->MultiByteToWide(platform::kCodePageGbk, bytes, size);
}

ProfileDocument::Parsed ProfileDocument::ParseLine(Id id) const {
  const Line& line = lines_[id];
  Parsed parsed;
  const std::u16string decoded = Decode(buffer_.data() + line.offset, line.size - line.endSize);
  std::u16string_view s = Trim(decoded);
  if (!s.empty() && s.front() == u'[') {
    std::size_t close = s.rfind(u']');
    if (close != std::u16string_view::npos) {
      parsed.kind = Kind::Section;
      parsed.name = Trim(s.substr(1, close - 1));
      return parsed;
    }
  }
  std::size_t equals = s.find(u'=');
  if (equals != std::u16string_view::npos) {
    parsed.kind = Kind::Entry;
    parsed.name = Trim(s.substr(0, equals));
    parsed.value = Trim(s.substr(equals + 1));
  }
  return parsed;
}

bool ProfileDocument::NameIs(Id id, std::u16string_view name) const {
  return SameProfileName(ParseLine(id).name, name);
}

void ProfileDocument::Count(const Line& line, int sign) {
  if (line.form == Utf8Form::Invalid) invalidLines_ += static_cast<std::size_t>(sign);
  if (line.form == Utf8Form::MultiByte) multiByteLines_ += static_cast<std::size_t>(sign);
}

// ---------------------------------------------------------------- index

std::vector<ProfileDocument::Id> ProfileDocument::Chain(const Index& index, std::uint64_t key) const {
  std::vector<Id> ids;
  auto it = index.find(key);
  if (it == index.end()) return ids;
  for (Id id = it->second.first; id != kNone; id = lines_[id].sameName) ids.push_back(id);
  return ids;
}

void ProfileDocument::SetChain(Index& index, std::uint64_t key, const std::vector<Id>& ids) {
  if (ids.empty()) {
    index.erase(key);
    return;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) lines_[ids[i]].sameName = i + 1 < ids.size() ? ids[i + 1] : kNone;
  index[key] = Ends{ids.front(), ids.back()};
}

void ProfileDocument::Prune(Index& index, std::uint64_t key) {
  std::vector<Id> ids = Chain(index, key);
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](Id id) { return !lines_[id].live; }), ids.end());
  SetChain(index, key, ids);
}

void ProfileDocument::AppendToChain(Index& index, std::uint64_t key, Id id) {
  lines_[id].sameName = kNone;
  auto [it, added] = index.try_emplace(key, Ends{id, id});
  if (added) return;
  lines_[it->second.last].sameName = id;
  it->second.last = id;
}

// Headers and entries join the index in the file's order: parsing goes
// through the file, and a line added later is the last of its chain (a new
// header goes at the end of the file, a new key after its section's last).
void ProfileDocument::AddToIndex(Id id, const Parsed& parsed, Id header) {
  Line& line = lines_[id];
  line.kind = parsed.kind;
  if (parsed.kind == Kind::Section) {
    line.order = nextOrder_++;
    line.link = kNone;
    AppendToChain(sections_, NameHash(parsed.name), id);
  } else if (parsed.kind == Kind::Entry && header != kNone) {
    line.link = header;
    lines_[header].link = id;
    AppendToChain(keys_, EntryKey(header, NameHash(parsed.name)), id);
  }
}

ProfileDocument::Id ProfileDocument::First(const Index& index, std::uint64_t key) const {
  auto it = index.find(key);
  return it == index.end() ? kNone : it->second.first;
}

// The first of the chain is nearly always the one: a lookup does not walk
// the copies of a name that come after it.
ProfileDocument::Id ProfileDocument::FindSection(std::u16string_view name) const {
  for (Id id = First(sections_, NameHash(name)); id != kNone; id = lines_[id].sameName) {
    if (NameIs(id, name)) return id;
  }
  return kNone;
}

std::vector<ProfileDocument::Id> ProfileDocument::Sections(std::u16string_view name) const {
  std::vector<Id> ids = Chain(sections_, NameHash(name));
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](Id id) { return !NameIs(id, name); }), ids.end());
  return ids;
}

ProfileDocument::Id ProfileDocument::FindKey(Id header, std::u16string_view key) const {
  for (Id id = First(keys_, EntryKey(header, NameHash(key))); id != kNone; id = lines_[id].sameName) {
    if (lines_[id].link == header && NameIs(id, key)) return id;
  }
  return kNone;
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
  } else if (FormOf(bytes.data(), bytes.size()) == Utf8Form::MultiByte) {
    encoding = ProfileEncoding::Utf8;  // and written back without a mark, as the editor left it
  }

  ProfileDocument doc(codec, encoding);
  const std::size_t unit = doc.UnitSize();
  const std::size_t end = start + (bytes.size() - start) / unit * unit;
  doc.buffer_ = bytes;
  doc.parsedSize_ = bytes.size();
  doc.bomSize_ = start;
  doc.tail_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());

  auto unitAt = [&](std::size_t i) -> char16_t {
    return static_cast<char16_t>(unit == 1 ? bytes[i] : bytes[i] | bytes[i + 1] << 8);
  };
  Id header = kNone;
  std::size_t lineStart = start;
  for (std::size_t i = start; i < end;) {
    char16_t c = unitAt(i);
    if (c != u'\r' && c != u'\n') {
      i += unit;
      continue;
    }
    std::size_t next = i + unit;
    if (c == u'\r' && next < end && unitAt(next) == u'\n') next += unit;
    doc.AddParsedLine(lineStart, i, next, header);
    i = lineStart = next;
  }
  if (lineStart < end) doc.AddParsedLine(lineStart, end, end, header);
  return doc;
}

// In code page 936 and UTF-8 an ASCII byte is always that character (no
// multi-byte sequence holds one below 0x40), so a line without "=" whose
// first byte after the blanks is not "[" is neither header nor entry, and
// needs no decoding: a file of notes reads as fast as its bytes.
bool ProfileDocument::MayName(std::size_t from, std::size_t textEnd) const {
  if (textEnd == from) return false;
  if (encoding_ == ProfileEncoding::Utf16Le) return true;
  const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(textEnd);
  const auto first = std::find_if(begin, end, [](std::uint8_t b) { return !IsBlank(b); });
  return first != end && (*first == '[' || std::find(first, end, '=') != end);
}

// A line that is neither header nor entry joins the run of such lines before
// it: a file of blank lines is one span, whatever its length.
void ProfileDocument::AddParsedLine(std::size_t from, std::size_t textEnd, std::size_t to, Id& header) {
  const Utf8Form form = FormOf(buffer_.data() + from, to - from);
  Line line;
  line.offset = static_cast<std::uint32_t>(from);
  line.size = static_cast<std::uint32_t>(to - from);
  line.endSize = static_cast<std::uint8_t>(to - textEnd);
  line.form = form;
  lines_.push_back(line);
  const Id id = static_cast<Id>(lines_.size() - 1);
  const Parsed parsed = MayName(from, textEnd) ? ParseLine(id) : Parsed{};
  if (parsed.kind == Kind::Other && last_ != kNone && lines_[last_].kind == Kind::Other) {
    lines_.pop_back();
    Line& run = lines_[last_];
    Count(run, -1);
    run.size += static_cast<std::uint32_t>(to - from);
    run.endSize = static_cast<std::uint8_t>(to - textEnd);
    run.form = Combined(run.form, form);
    Count(run, +1);
    return;
  }
  Link(id, last_);
  AddToIndex(id, parsed, header);
  if (parsed.kind == Kind::Section) header = id;
}

std::optional<std::u16string> ProfileDocument::Get(std::u16string_view section, std::u16string_view key) const {
  const Id header = FindSection(Trim(section));
  if (header == kNone) return std::nullopt;
  const Id entry = FindKey(header, Trim(key));
  if (entry == kNone) return std::nullopt;
  return Unquote(ParseLine(entry).value);
}

bool ProfileDocument::ParsedFrom(const Bytes& bytes) const {
  return bytes.size() == parsedSize_ && std::equal(bytes.begin(), bytes.end(), buffer_.begin());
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
bool ProfileDocument::WouldReadAsUtf8(const std::vector<Id>& removed, std::initializer_list<const Bytes*> added) const {
  if (encoding_ != ProfileEncoding::CodePage936) return false;
  std::size_t invalid = invalidLines_, multiByte = multiByteLines_;
  for (Id id : removed) {
    invalid -= lines_[id].form == Utf8Form::Invalid ? 1 : 0;
    multiByte -= lines_[id].form == Utf8Form::MultiByte ? 1 : 0;
  }
  for (const Bytes* text : added) {
    Utf8Form form = FormOf(text->data(), text->size());
    if (form == Utf8Form::Invalid) return false;
    multiByte += form == Utf8Form::MultiByte ? 1 : 0;
  }
  return invalid == 0 && multiByte > 0;
}

// The bytes go to the end of the buffer; the old ones stay unused there.
void ProfileDocument::Rewrite(Id id, Bytes bytes, std::size_t endSize) {
  Line& line = lines_[id];
  Count(line, -1);
  line.offset = static_cast<std::uint32_t>(buffer_.size());
  line.size = static_cast<std::uint32_t>(bytes.size());
  line.endSize = static_cast<std::uint8_t>(endSize);
  line.form = FormOf(bytes.data(), bytes.size());
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  Count(line, +1);
}

Bytes ProfileDocument::EndOf(Id id) const {
  const Line& line = lines_[id];
  auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(line.offset + line.size);
  return Bytes(end - line.endSize, end);
}

void ProfileDocument::Link(Id id, Id after) {
  Line& line = lines_[id];
  line.prev = after;
  line.next = after == kNone ? first_ : lines_[after].next;
  (line.prev == kNone ? first_ : lines_[line.prev].next) = id;
  (line.next == kNone ? last_ : lines_[line.next].prev) = id;
  Count(line, +1);
}

void ProfileDocument::Unlink(Id id) {
  Line& line = lines_[id];
  Count(line, -1);
  line.live = false;
  (line.prev == kNone ? first_ : lines_[line.prev].next) = line.next;
  (line.next == kNone ? last_ : lines_[line.next].prev) = line.prev;
}

ProfileDocument::Id ProfileDocument::InsertAfter(Id after, Bytes text, Id header) {
  // The last line of a file may have no line end; it gains one.
  if (after != kNone && lines_[after].endSize == 0) {
    const Line& line = lines_[after];
    Bytes bytes(buffer_.begin() + static_cast<std::ptrdiff_t>(line.offset),
                buffer_.begin() + static_cast<std::ptrdiff_t>(line.offset + line.size));
    const Bytes lineBreak = LineBreak();
    bytes.insert(bytes.end(), lineBreak.begin(), lineBreak.end());
    Rewrite(after, std::move(bytes), lineBreak.size());
  }
  const Bytes lineBreak = LineBreak();
  text.insert(text.end(), lineBreak.begin(), lineBreak.end());
  lines_.emplace_back();
  const Id id = static_cast<Id>(lines_.size() - 1);
  lines_[id].offset = static_cast<std::uint32_t>(buffer_.size());
  lines_[id].size = static_cast<std::uint32_t>(text.size());
  lines_[id].endSize = static_cast<std::uint8_t>(lineBreak.size());
  lines_[id].form = FormOf(text.data(), text.size());
  buffer_.insert(buffer_.end(), text.begin(), text.end());
  Link(id, after);
  AddToIndex(id, ParseLine(id), header);
  return id;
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

  const Id header = FindSection(sectionName);
  if (header == kNone) {
    // Both lines or neither: a header alone would be a new, empty section.
    std::optional<Bytes> headerText = Encode(u"[" + std::u16string(sectionName) + u"]");
    std::optional<Bytes> entryText = Encode(std::u16string(keyName) + u"=" + entryValue);
    if (!headerText || !entryText || WouldReadAsUtf8({}, {&*headerText, &*entryText})) return false;
    const Id added = InsertAfter(last_, std::move(*headerText), kNone);
    InsertAfter(added, std::move(*entryText), added);
    return true;
  }

  if (const Id entry = FindKey(header, keyName); entry != kNone) {
    const Parsed line = ParseLine(entry);
    if (Unquote(line.value) == stored) return true;
    // The key keeps its spelling in the file; only this line changes.
    std::optional<Bytes> text = Encode(line.name + u"=" + entryValue);
    if (!text || WouldReadAsUtf8({entry}, {&*text})) return false;
    const Bytes end = EndOf(entry);
    text->insert(text->end(), end.begin(), end.end());
    Rewrite(entry, std::move(*text), end.size());
    return true;
  }

  std::optional<Bytes> text = Encode(std::u16string(keyName) + u"=" + entryValue);
  if (!text || WouldReadAsUtf8({}, {&*text})) return false;
  const Id lastEntry = lines_[header].link;
  InsertAfter(lastEntry == kNone ? header : lastEntry, std::move(*text), header);
  return true;
}

bool ProfileDocument::RemoveKey(std::u16string_view section, std::u16string_view key) {
  std::u16string_view keyName = Trim(key);
  const std::uint64_t keyHash = NameHash(keyName);
  std::vector<Id> headers = Sections(Trim(section)), removed;
  for (Id header : headers) {
    for (Id entry : Chain(keys_, EntryKey(header, keyHash))) {
      if (lines_[entry].link == header && NameIs(entry, keyName)) removed.push_back(entry);
    }
  }
  if (removed.empty()) return true;
  if (WouldReadAsUtf8(removed, {})) return false;
  for (Id entry : removed) Unlink(entry);
  for (Id header : headers) {
    Prune(keys_, EntryKey(header, keyHash));
    // Entries go in the file's order, so the last one's neighbour before it
    // is still in the file, and so is everything between it and the header.
    const Id last = lines_[header].link;
    if (last == kNone || lines_[last].live) continue;
    Id before = lines_[last].prev;
    while (before != header && lines_[before].kind != Kind::Entry) before = lines_[before].prev;
    lines_[header].link = before == header ? kNone : before;
  }
  return true;
}

bool ProfileDocument::RemoveSection(std::u16string_view section) {
  std::u16string_view name = Trim(section);
  std::vector<Id> removed;
  std::vector<std::uint64_t> chains;
  for (Id header : Sections(name)) {
    Id id = header;
    do {
      if (lines_[id].kind == Kind::Entry) chains.push_back(EntryKey(header, NameHash(ParseLine(id).name)));
      removed.push_back(id);
      id = lines_[id].next;
    } while (id != kNone && lines_[id].kind != Kind::Section);
  }
  if (removed.empty()) return true;
  if (WouldReadAsUtf8(removed, {})) return false;
  for (Id id : removed) Unlink(id);
  Prune(sections_, NameHash(name));
  std::sort(chains.begin(), chains.end());
  chains.erase(std::unique(chains.begin(), chains.end()), chains.end());
  for (std::uint64_t chain : chains) Prune(keys_, chain);
  return true;
}

bool ProfileDocument::RenameSection(std::u16string_view from, std::u16string_view to) {
  std::u16string_view oldName = Trim(from), newName = Trim(to);
  if (!UsableName(newName) || Holds(newName, u']')) return false;
  std::optional<Bytes> text = Encode(u"[" + std::u16string(newName) + u"]");
  if (!text) return false;
  const std::vector<Id> renamed = Sections(oldName);
  if (renamed.empty()) return true;
  if (WouldReadAsUtf8(renamed, {&*text})) return false;
  for (Id header : renamed) {
    Bytes bytes = *text;
    const Bytes end = EndOf(header);
    bytes.insert(bytes.end(), end.begin(), end.end());
    Rewrite(header, std::move(bytes), end.size());
  }
  const std::uint64_t oldChain = NameHash(oldName), newChain = NameHash(ParseLine(renamed.front()).name);
  if (oldChain == newChain) return true;
  // The renamed headers join those of the new name in the file's order.
  std::vector<Id> staying = Chain(sections_, oldChain);
  staying.erase(std::remove_if(staying.begin(), staying.end(),
                               [&](Id id) { return std::binary_search(renamed.begin(), renamed.end(), id, [&](Id a, Id b) {
                                 return lines_[a].order < lines_[b].order;
                               }); }),
                staying.end());
  const std::vector<Id> joined = Chain(sections_, newChain);
  std::vector<Id> merged;
  merged.reserve(joined.size() + renamed.size());
  std::merge(joined.begin(), joined.end(), renamed.begin(), renamed.end(), std::back_inserter(merged),
             [&](Id a, Id b) { return lines_[a].order < lines_[b].order; });
  SetChain(sections_, oldChain, staying);
  SetChain(sections_, newChain, merged);
  return true;
}

Bytes ProfileDocument::Serialize() const {
  Bytes out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(bomSize_));
  for (Id id = first_; id != kNone; id = lines_[id].next) {
    const Line& line = lines_[id];
    out.insert(out.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(line.offset),
               buffer_.begin() + static_cast<std::ptrdiff_t>(line.offset + line.size));
  }
  out.insert(out.end(), tail_.begin(), tail_.end());
  return out;
}

}  // namespace bv::settings
