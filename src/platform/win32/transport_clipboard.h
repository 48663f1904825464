#pragma once
// The clipboard as a shout's transport, owned by a window on the shout
// thread: our chat text is rendered only when a program asks for it, so the
// window learns when, and by which process, it was read.

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/transport_clipboard.h"
#include "platform/win32/handles.h"

namespace bv::platform::win32 {

class SavedClipboard;

class Win32TransportClipboard final : public TransportClipboard {
 public:
  Win32TransportClipboard();
  ~Win32TransportClipboard() override;

  // Shout thread: the window that owns what we put on the clipboard, and
  // what reaches it.
  void Attach(HWND owner) { owner_ = owner; }
  bool OnMessage(UINT message, WPARAM wp, LRESULT& result);

  ClipboardAccess Save() override;
  ClipboardAccess Offer(const Bytes& payload, WindowId target) override;
  ReadWait WaitForRead(std::uint32_t timeoutMs) override;
  ClipboardAccess Restore() override;
  ClipboardAccess PutText(const std::u16string& text) override;
  ClipboardText ReadText(std::size_t maxUnits) override;

 private:
  void Render();
  bool HoldsOurOffer() const;
  bool CopyFormats(SavedClipboard& saved);

  HWND owner_ = nullptr;
  std::unique_ptr<SavedClipboard> saved_;
  Bytes payload_;
  DWORD targetProcess_ = 0;
  bool offered_ = false;  // the offer is ours on the clipboard, unrendered
  bool readByTarget_ = false;
  bool readElsewhere_ = false;
};

}  // namespace bv::platform::win32
