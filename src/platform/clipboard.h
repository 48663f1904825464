#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "platform/unique_resource.h"

namespace bv::platform {

constexpr unsigned kCfText = 1;
constexpr unsigned kGmemMoveable = 0x0002;
constexpr unsigned kGmemZeroInit = 0x0040;

using MemoryHandle = std::uintptr_t;  // 0: no block

// Movable global memory, the only kind the clipboard accepts.
class GlobalMemory {
 public:
  virtual ~GlobalMemory() = default;
  virtual MemoryHandle Alloc(unsigned flags, std::size_t size) = 0;  // 0 on failure
  virtual std::uint8_t* Lock(MemoryHandle block) = 0;                // null on failure
  virtual void Unlock(MemoryHandle block) = 0;
  virtual void Free(MemoryHandle block) = 0;
};

// The desktop-wide clipboard. Only one opener at a time; while open, the
// opener may empty it and hand it blocks, which then belong to the clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool Open(WindowId owner) = 0;
  virtual bool Empty() = 0;
  virtual bool SetData(unsigned format, MemoryHandle block) = 0;
  virtual void Close() = 0;
};

// --- RAII owners ---------------------------------------------------------

struct GlobalBlockTraits {
  using Handle = MemoryHandle;
  GlobalMemory* memory = nullptr;
  static Handle Invalid() { return 0; }
  void Close(Handle h) { memory->Free(h); }
};
using GlobalBlock = UniqueResource<GlobalBlockTraits>;

struct BlockLockTraits {
  using Handle = MemoryHandle;
  GlobalMemory* memory = nullptr;
  static Handle Invalid() { return 0; }
  void Close(Handle h) { memory->Unlock(h); }
};
using BlockLock = UniqueResource<BlockLockTraits>;

struct ClipboardSessionTraits {
  using Handle = bool;
  Clipboard* clipboard = nullptr;
  static Handle Invalid() { return false; }
  void Close(Handle) { clipboard->Close(); }
};
using ClipboardSession = UniqueResource<ClipboardSessionTraits>;

}  // namespace bv::platform
