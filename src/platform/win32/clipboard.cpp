#include "platform/win32/clipboard.h"

namespace bv::platform::win32 {
namespace {

HGLOBAL AsGlobal(MemoryHandle block) { return reinterpret_cast<HGLOBAL>(block); }

}  // namespace

MemoryHandle Win32Memory::Alloc(unsigned flags, std::size_t size) {
  return reinterpret_cast<MemoryHandle>(::GlobalAlloc(flags, size));
}

std::uint8_t* Win32Memory::Lock(MemoryHandle block) {
  return static_cast<std::uint8_t*>(::GlobalLock(AsGlobal(block)));
}

void Win32Memory::Unlock(MemoryHandle block) { ::GlobalUnlock(AsGlobal(block)); }

void Win32Memory::Free(MemoryHandle block) { ::GlobalFree(AsGlobal(block)); }

Win32Clipboard::Win32Clipboard() : owner_(CreateMessageWindow()) {}

bool Win32Clipboard::Open(WindowId owner) {
  HWND window = owner != kNoWindow ? reinterpret_cast<HWND>(owner) : owner_.get();
  return ::OpenClipboard(window) != FALSE;
}

bool Win32Clipboard::Empty() { return ::EmptyClipboard() != FALSE; }

bool Win32Clipboard::SetData(unsigned format, MemoryHandle block) {
  return ::SetClipboardData(format, AsGlobal(block)) != nullptr;
}

void Win32Clipboard::Close() { ::CloseClipboard(); }

}  // namespace bv::platform::win32
