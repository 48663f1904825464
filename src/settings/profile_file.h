#pragma once
// One private-profile file on disk, read whole at every call and replaced
// whole at every write; nothing is kept between calls, so a change made by
// hand between two calls is seen by the next one.
//
// Texts pass through code page 936 on their way in and out, whatever the
// file's own encoding: a character that code page lacks reads and writes as
// "?", the same on every system.

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace bv::settings {

class ProfileFile {
 public:
  ProfileFile(platform::FileSystem& files, platform::TextCodec& codec) : files_(files), codec_(codec) {}

  // nullopt when the file, the section or the key is absent, or the file
  // cannot be read.
  std::optional<std::u16string> Read(std::u16string_view path, std::u16string_view section,
                                     std::u16string_view key) const;

  // Written when the file on disk holds the value afterwards (also when it
  // held it already). A file that exists but cannot be read is left alone:
  // writing it from scratch would lose everything else in it.
  platform::WriteOutcome Write(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                               std::u16string_view value);

  // The text as it comes back from the file: cut at its first NUL, and every
  // character that code page 936 lacks turned into "?".
  std::u16string ThroughCodePage(std::u16string_view text) const;

 private:
  platform::FileSystem& files_;
  platform::TextCodec& codec_;
};

}  // namespace bv::settings
