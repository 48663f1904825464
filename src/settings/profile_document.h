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

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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
  // place. Nothing there is nothing to remove.
  void RemoveKey(std::u16string_view section, std::u16string_view key);
  void RemoveSection(std::u16string_view section);
  // Renames every header of that name in place; the section's lines stay as
  // they are. Refused for a name that could not make a header.
  bool RenameSection(std::u16string_view from, std::u16string_view to);

 private:
  enum class Kind { Other, Section, Entry };
  enum class Utf8Form { Ascii, MultiByte, Invalid };
  struct Line {
    platform::Bytes text;  // as in the file, without the line end
    platform::Bytes end;   // the line end as in the file; empty on the last line
    Kind kind = Kind::Other;
    std::u16string name;   // section name or key, without surrounding blanks
    std::u16string value;  // without surrounding blanks, quotes still on
    Utf8Form form = Utf8Form::Ascii;  // of text, read as UTF-8
  };

  ProfileDocument(platform::TextCodec& codec, ProfileEncoding encoding) : codec_(&codec), encoding_(encoding) {}

  Line MakeLine(platform::Bytes text, platform::Bytes end) const;
  std::optional<platform::Bytes> Encode(std::u16string_view text) const;  // nullopt: cannot convert
  std::u16string Decode(const platform::Bytes& text) const;
  platform::Bytes LineBreak() const;
  std::size_t UnitSize() const { return encoding_ == ProfileEncoding::Utf16Le ? 2 : 1; }

  std::optional<std::size_t> FindSection(std::u16string_view name) const;
  std::size_t SectionEnd(std::size_t header) const;  // index of the next header, or size
  std::optional<std::size_t> FindKey(std::size_t header, std::u16string_view key) const;
  void InsertLine(std::size_t at, platform::Bytes text);
  static Utf8Form FormOf(const platform::Bytes& bytes);
  // Whether the file, in code page 936, would read as UTF-8 once the line at
  // replaced (if any) is gone and the added lines are in.
  bool WouldReadAsUtf8(std::optional<std::size_t> replaced, std::initializer_list<const platform::Bytes*> added) const;

  platform::TextCodec* codec_;
  ProfileEncoding encoding_;
  platform::Bytes bom_;
  std::vector<Line> lines_;
  platform::Bytes tail_;  // a dangling odd byte of a UTF-16 file, kept last
};

// Whether two names are the same to the system's reader.
bool SameProfileName(std::u16string_view a, std::u16string_view b);

}  // namespace bv::settings
