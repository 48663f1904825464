#include "platform/win32/transport_clipboard.h"

#include <cstring>
#include <utility>

#include "platform/win32/handles.h"
#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {

using UniqueGlobal = UniqueHandle<HGLOBAL, ::GlobalFree>;
using UniqueBitmap = UniqueHandle<HBITMAP, ::DeleteObject>;
using UniqueEnhMetaFile = UniqueHandle<HENHMETAFILE, ::DeleteEnhMetaFile>;

// Open from construction to destruction, if the open succeeded.
struct OpenClipboardTraits {
  using Handle = bool;
  static Handle Invalid() { return false; }
  void Close(Handle) { ::CloseClipboard(); }
};
using OpenClipboardScope = UniqueResource<OpenClipboardTraits>;

OpenClipboardScope OpenFor(HWND owner) { return OpenClipboardScope(::OpenClipboard(owner) != FALSE); }

namespace {

UniqueGlobal CopyToGlobal(const void* bytes, std::size_t size) {
  UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size));
  if (!block) return block;
  void* data = ::GlobalLock(block.get());
  if (data == nullptr) return UniqueGlobal();
  if (size != 0) std::memcpy(data, bytes, size);
  ::GlobalUnlock(block.get());
  return block;
}

bool SetGlobal(UINT format, UniqueGlobal block) {
  if (!block || ::SetClipboardData(format, block.get()) == nullptr) return false;
  block.release();  // the clipboard's now
  return true;
}

// Formats whose data is not a memory block, or only means something to the
// program that put it there.
bool IsMemoryFormat(UINT format) {
  switch (format) {
    case CF_BITMAP: case CF_ENHMETAFILE: case CF_METAFILEPICT: case CF_PALETTE: case CF_OWNERDISPLAY:
    case CF_DSPBITMAP: case CF_DSPENHMETAFILE: case CF_DSPMETAFILEPICT:
      return false;
    default:
      return !(format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) &&
             !(format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
  }
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  if (window != nullptr) ::GetWindowThreadProcessId(window, &process);
  return process;
}

// Marks that keep our transport text out of the clipboard history, cloud
// sync and clipboard monitors.
void MarkAsTransport() {
  const DWORD zero = 0;
  for (const wchar_t* name : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
    if (UINT format = ::RegisterClipboardFormatW(name)) SetGlobal(format, CopyToGlobal(&zero, sizeof zero));
  }
  if (UINT format = ::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing")) {
    SetGlobal(format, CopyToGlobal(&zero, 1));
  }
}

}  // namespace

// Copies of the player's formats: memory blocks as bytes, bitmaps and
// enhanced metafiles as handles of their own.
class SavedClipboard {
 public:
  void Take(UINT format, HANDLE data) {
    if (format == CF_BITMAP) {
      auto copy = static_cast<HBITMAP>(::CopyImage(data, IMAGE_BITMAP, 0, 0, 0));
      if (copy != nullptr) bitmaps_.emplace_back(format, UniqueBitmap(copy));
    } else if (format == CF_ENHMETAFILE) {
      HENHMETAFILE copy = ::CopyEnhMetaFile(static_cast<HENHMETAFILE>(data), nullptr);
      if (copy != nullptr) metafiles_.emplace_back(format, UniqueEnhMetaFile(copy));
    } else if (IsMemoryFormat(format)) {
      const void* bytes = ::GlobalLock(data);
      if (bytes == nullptr) return;
      const auto* begin = static_cast<const std::uint8_t*>(bytes);
      memory_.emplace_back(format, Bytes(begin, begin + ::GlobalSize(data)));
      ::GlobalUnlock(data);
    }
  }

  // The clipboard is open and empty.
  void PutBack() {
    for (auto& [format, bytes] : memory_) SetGlobal(format, CopyToGlobal(bytes.data(), bytes.size()));
    for (auto& [format, bitmap] : bitmaps_) {
      if (::SetClipboardData(format, bitmap.get()) != nullptr) bitmap.release();
    }
    for (auto& [format, metafile] : metafiles_) {
      if (::SetClipboardData(format, metafile.get()) != nullptr) metafile.release();
    }
  }

 private:
  std::vector<std::pair<UINT, Bytes>> memory_;
  std::vector<std::pair<UINT, UniqueBitmap>> bitmaps_;
  std::vector<std::pair<UINT, UniqueEnhMetaFile>> metafiles_;
};

Win32TransportClipboard::Win32TransportClipboard() = default;
Win32TransportClipboard::~Win32TransportClipboard() = default;

ClipboardAccess Win32TransportClipboard::Save() {
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  auto saved = std::make_unique<SavedClipboard>();
  for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
    if (HANDLE data = ::GetClipboardData(format)) saved->Take(format, data);
  }
  saved_ = std::move(saved);
  return ClipboardAccess::Done;
}

ClipboardAccess Win32TransportClipboard::Offer(const Bytes& payload, WindowId target) {
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  if (!::EmptyClipboard()) return ClipboardAccess::Failed;
  payload_ = payload;
  targetProcess_ = ProcessOf(reinterpret_cast<HWND>(target));
  readByTarget_ = false;
  // Delayed: the bytes go over in WM_RENDERFORMAT. SetClipboardData gives
  // no success result for it; the format's presence tells.
  ::SetClipboardData(CF_TEXT, nullptr);
  offered_ = ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
  MarkAsTransport();
  return offered_ ? ClipboardAccess::Done : ClipboardAccess::Failed;
}

ReadWait Win32TransportClipboard::WaitForRead(std::uint32_t timeoutMs) {
  return WaitAnsweringUntil([this] { return readByTarget_; }, timeoutMs) ? ReadWait::ReadByTarget
                                                                         : ReadWait::TimedOut;
}

ClipboardAccess Win32TransportClipboard::Restore() {
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  ::EmptyClipboard();
  offered_ = false;
  if (saved_) saved_->PutBack();
  saved_.reset();
  return ClipboardAccess::Done;
}

// Asked by a program that opened the clipboard and wants our text: the
// bytes are handed over now. The program that has the clipboard open is the
// reader; one that opened it without a window cannot be told apart and
// counts as the game.
void Win32TransportClipboard::Render() {
  if (!offered_) return;
  offered_ = false;
  HWND reader = ::GetOpenClipboardWindow();
  SetGlobal(CF_TEXT, CopyToGlobal(payload_.data(), payload_.size()));
  if (reader == nullptr || ProcessOf(reader) == targetProcess_) readByTarget_ = true;
}

bool Win32TransportClipboard::OnMessage(UINT message, WPARAM wp, LRESULT& result) {
  switch (message) {
    case WM_RENDERFORMAT:
      if (wp == CF_TEXT) Render();
      result = 0;
      return true;
    case WM_RENDERALLFORMATS: {
      // Our window goes while the offer is still unread: the text stays
      // readable without us.
      OpenClipboardScope open = OpenFor(owner_);
      if (open && ::GetClipboardOwner() == owner_) Render();
      result = 0;
      return true;
    }
    case WM_DESTROYCLIPBOARD:
      offered_ = false;
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace bv::platform::win32
