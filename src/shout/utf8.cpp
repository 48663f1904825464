#include "shout/utf8.h"

#include <cstring>

namespace bv::shout {
namespace {

using platform::BlockLock;
using platform::BlockLockTraits;
using platform::GlobalBlock;
using platform::GlobalBlockTraits;
using platform::ClipboardSession;
using platform::ClipboardSessionTraits;

// Another program holds the clipboard only for a moment; wait for it a little,
// never for long, since a shout is typed into a running game.
constexpr int kOpenAttempts = 5;
constexpr std::uint32_t kOpenRetryPauseMs = 10;

ClipboardSession OpenWithRetry(platform::Desktop& desktop, WindowId owner) {
  platform::Clipboard& clipboard = desktop.clipboard();
  for (int attempt = 1;; ++attempt) {
    if (clipboard.Open(owner)) return ClipboardSession(true, ClipboardSessionTraits{&clipboard});
    if (attempt == kOpenAttempts) return ClipboardSession(false, ClipboardSessionTraits{&clipboard});
    desktop.clock().Sleep(kOpenRetryPauseMs);
  }
}

}  // namespace

Bytes Utf8Encode(platform::TextCodec& codec, std::u16string_view text) {
  if (text.empty()) return {};
  // One UTF-16 code unit never yields more than three UTF-8 bytes.
  Bytes buffer(3 * text.size() + 1, 0);
  std::size_t written = codec.WideToMultiByte(platform::kCodePageUtf8, text, buffer.data(), buffer.size());
  if (written != 0) buffer.resize(written);
  return buffer;
}

ClipboardFill ClipboardSetText(platform::Desktop& desktop, WindowId owner, Bytes& bytes) {
  if (bytes.empty()) return ClipboardFill::EmptyText;
  bytes.push_back(0);
  bytes.push_back(0);
  return ClipboardSetBytes(desktop, owner, bytes, platform::kCfText);
}

ClipboardFill ClipboardSetBytes(platform::Desktop& desktop, WindowId owner, const Bytes& bytes,
                                unsigned format) {
  if (bytes.empty()) return ClipboardFill::EmptyText;
  platform::GlobalMemory& memory = desktop.memory();

  GlobalBlock block(memory.Alloc(platform::kGmemMoveable | platform::kGmemZeroInit, bytes.size()),
                    GlobalBlockTraits{&memory});
  if (!block) return ClipboardFill::NoMemory;

  std::uint8_t* data = memory.Lock(block.get());
  if (data == nullptr) return ClipboardFill::LockFailed;
  BlockLock lock(block.get(), BlockLockTraits{&memory});
  std::memcpy(data, bytes.data(), bytes.size());

  ClipboardSession clipboard = OpenWithRetry(desktop, owner);
  if (!clipboard) return ClipboardFill::Busy;

  desktop.clipboard().Empty();
  bool accepted = desktop.clipboard().SetData(format, block.get());
  lock.reset();
  clipboard.reset();
  if (!accepted) return ClipboardFill::Refused;  // block freed on the way out
  block.release();                                // now the clipboard's
  return ClipboardFill::Filled;
}

}  // namespace bv::shout
