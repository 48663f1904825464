#pragma once
#include "platform/clipboard.h"
#include "platform/win32/handles.h"

namespace bv::platform::win32 {

class Win32Memory final : public GlobalMemory {
 public:
  MemoryHandle Alloc(unsigned flags, std::size_t size) override;
  std::uint8_t* Lock(MemoryHandle block) override;
  void Unlock(MemoryHandle block) override;
  void Free(MemoryHandle block) override;
};

// Opens the clipboard with a window of our own when the caller names none:
// without an owner SetClipboardData may fail, and two window-less openers do
// not always exclude each other.
class Win32Clipboard final : public Clipboard {
 public:
  Win32Clipboard();
  bool Open(WindowId owner) override;
  bool Empty() override;
  bool SetData(unsigned format, MemoryHandle block) override;
  void Close() override;

 private:
  UniqueWindow owner_;
};

}  // namespace bv::platform::win32
