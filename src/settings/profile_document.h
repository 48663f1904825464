#pragma once
// A private-profile (INI) file as the system's GetPrivateProfileString and
// WritePrivateProfileString see it, held as its lines so that a change touches
// only the line it is about: every other line, comments and unknown lines
// included, is written back byte for byte.
//
// Reading follows the system: section and key names match case-insensitively
// and without the blanks around them; a value loses its surrounding blanks and
// one pair of surrounding quotes; lines end in CR, LF or CRLF. A file that
// starts with the UTF-16LE or UTF-8 byte-order mark is in that encoding; a
// file without a mark that is valid UTF-8 throughout and holds at least one
// multi-byte sequence (as current Notepad saves) is UTF-8 and stays without a
// mark; any other file is in code page 936.
//
// Any file, however it is made, costs time and memory in proportion to its
// size: the lines are spans of one buffer (a run of lines that are neither
// header nor entry is one span), section and key names are indexed, and each
// change is one pass at most over the lines it touches.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_codec.h"
#include "platform/types.h"

namespace bv::settings {

enum class ProfileEncoding { CodePage936, Utf8, Utf16Le };

class ProfileDocument {
 public:
  // Any bytes make a document; what does not parse stays as untouched lines.
  static ProfileDocument Parse(const platform::Bytes& bytes, platform::TextCodec& codec);
  // A file that does not exist yet: empty, in code page 936.
  static ProfileDocument Empty(platform::TextCodec& codec);

  platform::Bytes Serialize() const;
  ProfileEncoding encoding() const { return encoding_; }
  // Whether the document was parsed from exactly these bytes (an empty
  // document from none), whatever was changed since.
  bool ParsedFrom(const platform::Bytes& bytes) const;

  // The value as the system's reader returns it; nullopt when the section or
  // the key is absent (a line without "=" is no key).
  std::optional<std::u16string> Get(std::u16string_view section, std::u16string_view key) const;

  // Stores the value so that Get returns it exactly: line breaks become
  // blanks, and a value that the reader would trim or unquote is quoted. An
  // existing key keeps its place, a new key goes after the last key of its
  // section, a new section at the end of the file. Names that could not make
  // an entry (empty, or holding "=", "]" or a line break) are refused, and so
  // is a change after which a code page 936 file would read as UTF-8.
  bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);

  // What WritePrivateProfileString does with a null value or key: the key's
  // line goes, or the section's header with every line up to the next one.
  // Every section of that name goes, so that no hidden duplicate takes its
  // place. Nothing there is nothing to remove. Refused when a code page 936
  // file would then read as UTF-8 (its only other lines being UTF-8).
  bool RemoveKey(std::u16string_view section, std::u16string_view key);
  bool RemoveSection(std::u16string_view section);
  // Renames every header of that name in place; the section's lines stay as
  // they are. Refused for a name that could not make a header, and as Set.
  bool RenameSection(std::u16string_view from, std::u16string_view to);

 private:
  using Id = std::uint32_t;
  static constexpr Id kNone = 0xFFFFFFFFu;
  enum class Kind : std::uint8_t { Other, Section, Entry };
  enum class Utf8Form : std::uint8_t { Ascii, MultiByte, Invalid };
  // A header, an entry, or a run of other lines: bytes of buffer_, line end
  // included. Lines are never moved or freed; a removed one is unlinked.
  struct Line {
    std::uint32_t offset = 0, size = 0;
    Id prev = kNone, next = kNone;  // in the file's order
    // The next line in the same index chain: headers whose names hash alike,
    // in the file's order; entries of one section whose keys hash alike.
    Id sameName = kNone;
    // An entry's header; a header's last entry (kNone when it has none).
    Id link = kNone;
    std::uint32_t order = 0;  // a header's place among the headers
    std::uint8_t endSize = 0;  // of the line end that closes the span
    Kind kind = Kind::Other;
    Utf8Form form = Utf8Form::Ascii;  // of the span, read as UTF-8
    bool live = true;
  };
  // What a line says, as the system's reader sees it.
  struct Parsed {
    Kind kind = Kind::Other;
    std::u16string name;   // section name or key, without surrounding blanks
    std::u16string value;  // without surrounding blanks, quotes still on
  };

  struct Ends {
    Id first, last;
  };
  using Index = std::unordered_map<std::uint64_t, Ends>;

  ProfileDocument(platform::TextCodec& codec, ProfileEncoding encoding) : codec_(&codec), encoding_(encoding) {}

  std::optional<platform::Bytes> Encode(std::u16string_view text) const;  // nullopt: cannot convert
  std::u16string Decode(const std::uint8_t* bytes, std::size_t size) const;
  Parsed ParseLine(Id id) const;
  platform::Bytes LineBreak() const;
  std::size_t UnitSize() const { return encoding_ == ProfileEncoding::Utf16Le ? 2 : 1; }
  static Utf8Form FormOf(const std::uint8_t* bytes, std::size_t size);
  static Utf8Form Combined(Utf8Form a, Utf8Form b);
  static std::uint64_t EntryKey(Id header, std::uint64_t keyHash);

  // Parsing: the line from..to (its text ends at textEnd) of the file, in
  // the section whose header is `header`, which a header line replaces.
  void AddParsedLine(std::size_t from, std::size_t textEnd, std::size_t to, Id& header);
  // False when the bytes from..textEnd cannot be a header or an entry.
  bool MayName(std::size_t from, std::size_t textEnd) const;

  // Index chains: the lines of one name hash, in the file's order.
  std::vector<Id> Chain(const Index& index, std::uint64_t key) const;
  Id First(const Index& index, std::uint64_t key) const;
  void SetChain(Index& index, std::uint64_t key, const std::vector<Id>& ids);
  void Prune(Index& index, std::uint64_t key);  // drops the removed lines
  void AppendToChain(Index& index, std::uint64_t key, Id id);
  void AddToIndex(Id id, const Parsed& parsed, Id header);

  bool NameIs(Id id, std::u16string_view name) const;
  Id FindSection(std::u16string_view name) const;
  Id FindKey(Id header, std::u16string_view key) const;
  // The headers of that name, in the file's order.
  std::vector<Id> Sections(std::u16string_view name) const;

  // Gives the line new bytes, its line end (endSize bytes) included.
  void Rewrite(Id id, platform::Bytes bytes, std::size_t endSize);
  platform::Bytes EndOf(Id id) const;
  void Link(Id id, Id after);  // after kNone: first in the file
  void Unlink(Id id);
  // A new line (a line break is added) after `after`, in header's section.
  Id InsertAfter(Id after, platform::Bytes text, Id header);
  void Count(const Line& line, int sign);

  // Whether the file, in code page 936, would read as UTF-8 once the lines
  // removed are gone and the added lines are in.
  bool WouldReadAsUtf8(const std::vector<Id>& removed, std::initializer_list<const platform::Bytes*> added) const;

  platform::TextCodec* codec_;
  ProfileEncoding encoding_;
  platform::Bytes buffer_;  // the file as parsed, then the bytes of changed and added lines
  std::size_t parsedSize_ = 0;
  std::size_t bomSize_ = 0;
  platform::Bytes tail_;  // a dangling odd byte of a UTF-16 file, kept last
  std::vector<Line> lines_;
  Id first_ = kNone, last_ = kNone;
  std::uint32_t nextOrder_ = 0;
  std::size_t invalidLines_ = 0, multiByteLines_ = 0;
  Index sections_;  // by name hash
  Index keys_;      // by EntryKey
};

// Whether two names are the same to the system's reader.
bool SameProfileName(std::u16string_view a, std::u16string_view b);

}  // namespace bv::settings
