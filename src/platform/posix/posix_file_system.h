#pragma once
#include "platform/file_system.h"

namespace bv::platform {

// Real files for the native build. Paths are the program's Windows-style
// paths with "\" read as "/". A file without any write permission bit stands
// for a file with the system's read-only attribute and is not replaced, as
// the system refuses to replace one.
class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem();  // the program folder is the executable's
  explicit PosixFileSystem(std::u16string programFolder) : programFolder_(std::move(programFolder)) {}

  void SetReplaceObserver(ReplaceObserver observer) { observer_ = std::move(observer); }

  std::u16string ProgramFolder() override { return programFolder_; }
  ReadOutcome ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) override;
  WriteOutcome ReplaceWholeFile(std::u16string_view path, const Bytes& contents) override;

  static std::string NativePath(std::u16string_view path);
  static std::u16string TempPath(std::u16string_view path) { return std::u16string(path) + u".tmp"; }

 private:
  void Report(ReplaceStep step) const {
    if (observer_) observer_(step);
  }

  std::u16string programFolder_;
  ReplaceObserver observer_;
};

}  // namespace bv::platform
