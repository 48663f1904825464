#pragma once
// Files in memory, named as the system names them: letter case does not
// matter, "/" is "\", and a doubled separator reads as one. Tests arrange
// read-only files, folders the program may not write to, files another
// program holds locked, and a crash in the middle of a replacement.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace bv::platform {

class FakeFileSystem final : public FileSystem {
 public:
  explicit FakeFileSystem(std::u16string programFolder = u"D:\\Tools");

  // --- what the test arranges ---
  void SetProgramFolder(std::u16string folder);  // the folder exists from then on
  void AddFolder(std::u16string_view folder, bool writable = true);
  void PutFile(std::u16string_view path, Bytes contents);
  void SetReadOnly(std::u16string_view path, bool readOnly);
  void SetLocked(std::u16string_view path, bool locked);  // another program holds it open exclusively
  // The next replacement stops right after that step, as if the power went.
  void CrashAfter(ReplaceStep step) { crashAfter_ = step; }

  // --- what happened ---
  std::optional<Bytes> Contents(std::u16string_view path) const;
  std::vector<std::u16string> Files() const;  // every file, as first named
  int Replacements() const { return replacements_; }  // successful ones
  int Reads() const { return reads_; }                 // of any file, found or not

  std::u16string ProgramFolder() override { return programFolder_; }
  ReadOutcome ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) override;
  WriteOutcome ReplaceWholeFile(std::u16string_view path, const Bytes& contents) override;

 private:
  struct File {
    std::u16string name;
    Bytes bytes;
    bool readOnly = false;
    bool locked = false;
  };

  static std::u16string Key(std::u16string_view path);
  static std::u16string FolderKey(const std::u16string& key);
  bool FolderWritable(const std::u16string& key, WriteOutcome& why) const;

  std::u16string programFolder_;
  std::map<std::u16string, bool> folders_;  // key -> writable
  std::map<std::u16string, File> files_;
  std::optional<ReplaceStep> crashAfter_;
  int replacements_ = 0;
  int reads_ = 0;
};

}  // namespace bv::platform
