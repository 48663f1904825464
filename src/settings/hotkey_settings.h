#pragma once
// The hotkey controls' access to their INI file. One instance serves all the
// controls of the program: the file that the control loaded last names is
// the file every later read and write of every control goes to.
// A read never writes.

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "settings/ini_routines.h"
#include "settings/profile_file.h"

namespace bv::settings {

class HotkeySettings final : public IniRoutines {
 public:
  HotkeySettings(platform::FileSystem& files, platform::TextCodec& codec) : files_(files), file_(files, codec) {}

  // The file of that name in the program's folder, with one separator
  // between them ("D:\Tools\bvset.ini", "C:\bvset.ini").
  void SetIniFile(std::u16string_view fileName) override;

  // The stored value, whole; the default when the key, its section or the
  // file is absent (also before any SetIniFile); "" when the key is present
  // with an empty value.
  std::u16string ReadIni(std::u16string_view section, std::u16string_view key,
                         std::u16string_view def) const override;

  platform::WriteOutcome WriteIni(std::u16string_view section, std::u16string_view key,
                                  std::u16string_view value) override;

  // Keeps the current file in memory while it lives, so that the controls'
  // stores at exit write it once (see ProfileFile::Batch).
  ProfileFile::Batch Batch() { return ProfileFile::Batch(file_, iniFilePath_); }
  // The same for the file of that name, before any control has named it: the
  // controls' loading then reads it once, however many values they read.
  ProfileFile::Batch Batch(std::u16string_view fileName) { return ProfileFile::Batch(file_, PathOf(fileName)); }

 private:
  std::u16string PathOf(std::u16string_view fileName) const;

  platform::FileSystem& files_;
  ProfileFile file_;
  std::u16string iniFilePath_;
};

}  // namespace bv::settings
