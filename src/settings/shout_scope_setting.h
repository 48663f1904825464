#pragma once
// Where the slots' hotkeys shout: in every program (the default), or only
// while the game's window is in the foreground. Kept in bvset.ini, section
// "Brelvox", key "OnlyInGame": "1" for the game only, "0" otherwise. Read
// without writing a default; written only when the player changes it, the
// rest of the file left as it was.

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "settings/profile_file.h"

namespace bv::settings {

enum class ShoutScope { Everywhere, GameOnly };

class ShoutScopeSetting {
 public:
  ShoutScopeSetting(platform::FileSystem& files, platform::TextCodec& codec) : files_(files), file_(files, codec) {}

  // Everywhere unless the key holds "1": a missing file or key, or any
  // other value, keeps the behaviour players know.
  ShoutScope Read() const;
  platform::WriteOutcome Write(ShoutScope scope);

 private:
  std::u16string Path() const;

  platform::FileSystem& files_;
  ProfileFile file_;
};

}  // namespace bv::settings
