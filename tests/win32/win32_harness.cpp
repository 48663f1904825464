// The real clipboard, with "another program" played by a second thread that
// owns a window of its own: the clipboard excludes openers by window.
#include <windows.h>

#include <cstring>
#include <thread>

#include "contract/harness.h"
#include "platform/win32/win32_desktop.h"

namespace bv::contract {
namespace {

using platform::Bytes;

class Event {
 public:
  Event() : h_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() { ::CloseHandle(h_); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  void Set() { ::SetEvent(h_); }
  bool Wait(DWORD ms = 5000) { return ::WaitForSingleObject(h_, ms) == WAIT_OBJECT_0; }

 private:
  HANDLE h_;
};

class Win32Harness final : public Harness {
 public:
  ~Win32Harness() override { OtherProgramClosesClipboard(); }

  platform::Desktop& desktop() override { return desktop_; }

  void OnShoutThread(const std::function<void()>& work) override {
    Event done;
    desktop_.shoutThread().Post([&] {
      work();
      done.Set();
    });
    done.Wait(INFINITE);
  }

  bool MarkedAsTransport() override {
    return ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing")) &&
           ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"CanIncludeInClipboardHistory")) &&
           ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"CanUploadToCloudClipboard")) &&
           ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"Clipboard Viewer Ignore"));
  }

  void OtherProgramOpensClipboard() override {
    holder_ = std::thread([this] {
      platform::win32::UniqueWindow window = platform::win32::CreateMessageWindow();
      bool opened = ::OpenClipboard(window.get()) != FALSE;
      opened_.Set();
      release_.Wait(INFINITE);
      if (opened) ::CloseClipboard();
    });
    opened_.Wait();
  }

  void OtherProgramClosesClipboard() override {
    if (!holder_.joinable()) return;
    release_.Set();
    holder_.join();
  }

  void OtherProgramPuts(const std::map<unsigned, Bytes>& formats) override {
    std::thread([&] {
      platform::win32::UniqueWindow window = platform::win32::CreateMessageWindow();
      if (!::OpenClipboard(window.get())) return;
      ::EmptyClipboard();
      for (const auto& [format, bytes] : formats) {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
        ::GlobalUnlock(block);
        if (::SetClipboardData(format, block) == nullptr) ::GlobalFree(block);
      }
      ::CloseClipboard();
    }).join();
  }

  bool HasFormat(unsigned format) override { return ::IsClipboardFormatAvailable(format) != FALSE; }

  Bytes Read(unsigned format) override {
    Bytes out;
    std::thread([&] {
      platform::win32::UniqueWindow window = platform::win32::CreateMessageWindow();
      if (!::OpenClipboard(window.get())) return;
      if (HANDLE data = ::GetClipboardData(format)) {
        auto* p = static_cast<const std::uint8_t*>(::GlobalLock(data));
        if (p != nullptr) out.assign(p, p + ::GlobalSize(data));
        ::GlobalUnlock(data);
      }
      ::CloseClipboard();
    }).join();
    return out;
  }

  unsigned PrivateFormat() override { return ::RegisterClipboardFormatW(L"BrelvoxTestFormat"); }

 private:
  platform::win32::Win32Desktop desktop_;
  std::thread holder_;
  Event opened_, release_;
};

}  // namespace

std::unique_ptr<Harness> MakeHarness() { return std::make_unique<Win32Harness>(); }

}  // namespace bv::contract
