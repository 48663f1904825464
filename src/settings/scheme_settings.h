#pragma once
// The main window's access to bvset.ini: scheme count, names and slot texts.
// A read that finds nothing stores the caller's default at once, so that the
// file always shows what the program used.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "settings/profile_file.h"

namespace bv::settings {

class SchemeSettings {
 public:
  SchemeSettings(platform::FileSystem& files, platform::TextCodec& codec) : files_(files), file_(files, codec) {}

  // The program's folder and "\bvset.ini", formed afresh at every call.
  std::u16string IniPath() const;

  // The stored value, whole. When the key, its section or the file is absent
  // or the value is empty, writes the default into the file and returns it;
  // a failure of that write is not the reader's concern.
  std::u16string GetIniString(std::u16string_view section, std::u16string_view key, std::u16string_view def);

  // Written once the value is on the disk; the save button reports anything else.
  // Inside a Batch, the disk's answer comes from the batch's Commit.
  platform::WriteOutcome SetIniString(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view value);

  // How bvset.ini was found when it was last read (see ProfileFile::LastCondition).
  ProfileCondition FileCondition() const { return file_.LastCondition(); }

  // The characters of text that bvset.ini cannot hold (see ProfileFile::Unstorable).
  std::vector<std::u16string> Unstorable(std::u16string_view text) const { return file_.Unstorable(IniPath(), text); }

  // A key or a whole section taken out, a section renamed with its lines
  // kept: what moving schemes about in the file takes.
  platform::WriteOutcome RemoveKey(std::u16string_view section, std::u16string_view key) {
    return file_.RemoveKey(IniPath(), section, key);
  }
  platform::WriteOutcome RemoveSection(std::u16string_view section) { return file_.RemoveSection(IniPath(), section); }
  platform::WriteOutcome RenameSection(std::u16string_view from, std::u16string_view to) {
    return file_.RenameSection(IniPath(), from, to);
  }

  // Keeps bvset.ini in memory while it lives: a run of calls reads the file
  // once and writes it once (see ProfileFile::Batch).
  ProfileFile::Batch Batch() { return ProfileFile::Batch(file_, IniPath()); }

 private:
  platform::FileSystem& files_;
  ProfileFile file_;
};

}  // namespace bv::settings
