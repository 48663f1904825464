#pragma once
#include "platform/file_system.h"

namespace bv::platform::win32 {

class Win32FileSystem final : public FileSystem {
 public:
  void SetReplaceObserver(ReplaceObserver observer) { observer_ = std::move(observer); }

  std::u16string ProgramFolder() override;
  ReadOutcome ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) override;
  WriteOutcome ReplaceWholeFile(std::u16string_view path, const Bytes& contents) override;

  static std::u16string TempPath(std::u16string_view path) { return std::u16string(path) + u".tmp"; }

 private:
  void Report(ReplaceStep step) const {
    if (observer_) observer_(step);
  }

  ReplaceObserver observer_;
};

}  // namespace bv::platform::win32
