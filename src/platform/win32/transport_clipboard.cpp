#include "platform/win32/transport_clipboard.h"

#include <algorithm>
#include <cstring>
#include <new>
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

// Bounds on keeping the player's clipboard: a format larger than this is
// left out, and so is whatever would take the copy past the total; the i686
// program has two gigabytes of address space, and the copy is made twice
// over when it is given back.
constexpr std::size_t kFormatLimit = std::size_t{64} << 20;
constexpr std::size_t kTotalLimit = std::size_t{128} << 20;
// The formats not yet read when this time is up are left out, so that a
// shout starts within half a second however slowly an owner renders.
constexpr ULONGLONG kSaveBudgetMs = 300;
// How long an owner that may render on demand has to show it is alive.
constexpr UINT kOwnerAnswerMs = 100;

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

// Formats the system makes from the first of its family found on the
// clipboard: enumerated after the formats put there, they come back by
// themselves once the first is back.
int FamilyOf(UINT format) {
  switch (format) {
    case CF_TEXT: case CF_OEMTEXT: case CF_UNICODETEXT: return 0;
    case CF_BITMAP: case CF_DIB: case CF_DIBV5: return 1;
    case CF_ENHMETAFILE: case CF_METAFILEPICT: return 2;
    default: return -1;
  }
}

// An owner that delays rendering makes a reader of its formats wait for its
// answer, on Windows up to 30 seconds a format, and emptying the clipboard
// waits for it too: one that does not answer a message in a moment is left
// alone.
bool Answers(HWND owner, HWND ours) {
  if (owner == nullptr || owner == ours) return true;
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kOwnerAnswerMs, &result) != 0;
}

UINT TransportMark() { return ::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"); }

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
  // The second is the older mark that clipboard managers honour.
  for (const wchar_t* name : {L"ExcludeClipboardContentFromMonitorProcessing", L"Clipboard Viewer Ignore"}) {
    if (UINT format = ::RegisterClipboardFormatW(name)) SetGlobal(format, CopyToGlobal(&zero, 1));
  }
}

}  // namespace

// Copies of the player's formats: memory blocks as bytes, bitmaps and
// enhanced metafiles as handles of their own.
class SavedClipboard {
 public:
  static bool Copyable(UINT format) {
    return format == CF_BITMAP || format == CF_ENHMETAFILE || IsMemoryFormat(format);
  }

  // False when the format is too large to keep. Throws std::bad_alloc.
  bool Take(UINT format, HANDLE data) {
    if (format == CF_BITMAP) {
      BITMAP info{};
      if (::GetObjectW(data, sizeof info, &info) == 0) return true;
      if (!Fits(static_cast<std::size_t>(info.bmWidthBytes) * static_cast<std::size_t>(info.bmHeight))) return false;
      auto copy = static_cast<HBITMAP>(::CopyImage(data, IMAGE_BITMAP, 0, 0, 0));
      if (copy != nullptr) bitmaps_.emplace_back(format, UniqueBitmap(copy));
    } else if (format == CF_ENHMETAFILE) {
      if (!Fits(::GetEnhMetaFileBits(static_cast<HENHMETAFILE>(data), 0, nullptr))) return false;
      HENHMETAFILE copy = ::CopyEnhMetaFile(static_cast<HENHMETAFILE>(data), nullptr);
      if (copy != nullptr) metafiles_.emplace_back(format, UniqueEnhMetaFile(copy));
    } else {
      if (!Fits(::GlobalSize(data))) return false;
      const void* bytes = ::GlobalLock(data);
      if (bytes == nullptr) return true;
      const auto* begin = static_cast<const std::uint8_t*>(bytes);
      try {
        memory_.emplace_back(format, Bytes(begin, begin + ::GlobalSize(data)));
      } catch (...) {
        ::GlobalUnlock(data);
        throw;
      }
      ::GlobalUnlock(data);
    }
    return true;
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
  bool Fits(std::size_t size) {
    if (size > kFormatLimit || size > kTotalLimit - total_) return false;
    total_ += size;
    return true;
  }

  std::size_t total_ = 0;
  std::vector<std::pair<UINT, Bytes>> memory_;
  std::vector<std::pair<UINT, UniqueBitmap>> bitmaps_;
  std::vector<std::pair<UINT, UniqueEnhMetaFile>> metafiles_;
};

Win32TransportClipboard::Win32TransportClipboard() = default;
Win32TransportClipboard::~Win32TransportClipboard() = default;

// Our offer, or a copy of it another program put back: not the player's.
bool Win32TransportClipboard::HoldsOurOffer() const {
  return owner_ != nullptr && (::GetClipboardOwner() == owner_ || ::IsClipboardFormatAvailable(TransportMark()));
}

// Runs on the shout thread, where nothing may throw: a copy that cannot be
// made whole is kept in part.
ClipboardAccess Win32TransportClipboard::Save() {
  // The player's own clipboard is still to come back from an earlier shout.
  if (saved_ && HoldsOurOffer()) return ClipboardAccess::Done;
  if (!Answers(::GetClipboardOwner(), owner_)) return ClipboardAccess::Failed;
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  saved_.reset();
  bool whole = false;
  try {
    auto saved = std::make_unique<SavedClipboard>();
    whole = CopyFormats(*saved);
    saved_ = std::move(saved);
  } catch (const std::bad_alloc&) {
    whole = false;
  }
  if (!saved_) return ClipboardAccess::Partial;  // nothing could be kept; the shout goes on
  return whole ? ClipboardAccess::Done : ClipboardAccess::Partial;
}

// The clipboard is open. False when a format was left out.
bool Win32TransportClipboard::CopyFormats(SavedClipboard& saved) {
  const ULONGLONG deadline = ::GetTickCount64() + kSaveBudgetMs;
  bool whole = true;
  bool familyTaken[3] = {false, false, false};
  for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
    int family = FamilyOf(format);
    if (family >= 0 && std::exchange(familyTaken[family], true)) continue;
    if (!SavedClipboard::Copyable(format)) continue;
    if (::GetTickCount64() >= deadline) return false;
    HANDLE data = ::GetClipboardData(format);
    if (data != nullptr && !saved.Take(format, data)) whole = false;
  }
  return whole;
}

ClipboardAccess Win32TransportClipboard::Offer(const Bytes& payload, WindowId target) {
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  if (!::EmptyClipboard()) return ClipboardAccess::Failed;
  payload_ = payload;
  targetProcess_ = ProcessOf(reinterpret_cast<HWND>(target));
  readByTarget_ = false;
  readElsewhere_ = false;
  // Delayed: the bytes go over in WM_RENDERFORMAT. SetClipboardData gives
  // no success result for it; the format's presence tells.
  ::SetClipboardData(CF_TEXT, nullptr);
  offered_ = ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
  MarkAsTransport();
  return offered_ ? ClipboardAccess::Done : ClipboardAccess::Failed;
}

ReadWait Win32TransportClipboard::WaitForRead(std::uint32_t timeoutMs) {
  WaitAnsweringUntil([this] { return readByTarget_ || readElsewhere_; }, timeoutMs);
  if (readByTarget_) return ReadWait::ReadByTarget;
  return readElsewhere_ ? ReadWait::ReadElsewhere : ReadWait::TimedOut;
}

ClipboardAccess Win32TransportClipboard::Restore() {
  if (!saved_) return ClipboardAccess::Done;
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  if (HoldsOurOffer()) {
    ::EmptyClipboard();
    offered_ = false;
    saved_->PutBack();
  }
  saved_.reset();
  return ClipboardAccess::Done;
}

// The system makes CF_TEXT and CF_OEMTEXT from it for programs that read those.
ClipboardAccess Win32TransportClipboard::PutText(const std::u16string& text) {
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return ClipboardAccess::Busy;
  if (!::EmptyClipboard()) return ClipboardAccess::Failed;
  offered_ = false;
  saved_.reset();
  std::u16string terminated = text + u'\0';
  return SetGlobal(CF_UNICODETEXT, CopyToGlobal(terminated.data(), terminated.size() * sizeof(char16_t)))
             ? ClipboardAccess::Done
             : ClipboardAccess::Failed;
}

// The size is known before anything is copied: a clipboard holding a book
// costs nothing to refuse.
ClipboardText Win32TransportClipboard::ReadText(std::size_t maxUnits) {
  if (!Answers(::GetClipboardOwner(), owner_)) return {ClipboardAccess::Failed, {}};
  OpenClipboardScope open = OpenFor(owner_);
  if (!open) return {ClipboardAccess::Busy, {}};
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {ClipboardAccess::Failed, {}};
  const std::size_t units = ::GlobalSize(data) / sizeof(char16_t);
  if (units > maxUnits + 1) return {ClipboardAccess::Failed, {}};
  const auto* begin = static_cast<const char16_t*>(::GlobalLock(data));
  if (begin == nullptr) return {ClipboardAccess::Failed, {}};
  std::u16string text(begin, units);
  ::GlobalUnlock(data);
  text.resize(std::min(text.find(u'\0'), text.size()));
  if (text.size() > maxUnits) return {ClipboardAccess::Failed, {}};
  return {ClipboardAccess::Done, std::move(text)};
}

// Asked by a program that opened the clipboard and wants our text: the
// bytes are handed over now. The program that has the clipboard open is the
// reader; one that opened it without a window may be any program, a
// clipboard manager as likely as the game.
void Win32TransportClipboard::Render() {
  if (!offered_) return;
  offered_ = false;
  HWND reader = ::GetOpenClipboardWindow();
  SetGlobal(CF_TEXT, CopyToGlobal(payload_.data(), payload_.size()));
  if (reader != nullptr && ProcessOf(reader) == targetProcess_) {
    readByTarget_ = true;
  } else {
    readElsewhere_ = true;
  }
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
