#include "platform/win32/single_instance.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/win32/controls.h"
#include "platform/win32/program_file.h"
#include "platform/win32/window_hook.h"

namespace bv::platform::win32 {
namespace {

// A window handle as a 64-bit value: the same in 32-bit and 64-bit copies.
using StoredHandle = std::uint64_t;

constexpr DWORD kRetryMs = 100;

class View {
 public:
  View(HANDLE mapping, DWORD access) : data_(::MapViewOfFile(mapping, access, 0, 0, sizeof(StoredHandle))) {}
  ~View() {
    if (data_ != nullptr) ::UnmapViewOfFile(data_);
  }
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  void* data() const { return data_; }

 private:
  void* data_;
};

// Posted by a later copy: the first copy shows its main window itself, with
// the foreground the later copy let it take.
UINT ShowRequestMessage() { return ::RegisterWindowMessageW(L"Brelvox.ShowMainWindow"); }

// Volume and file index: one file, whichever path names it.
struct FileIdentity {
  DWORD volume = 0, high = 0, low = 0;
  bool operator==(const FileIdentity& o) const { return volume == o.volume && high == o.high && low == o.low; }
};

bool IdentityOf(const wchar_t* path, FileIdentity& identity) {
  UniqueFile file(::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !::GetFileInformationByHandle(file.get(), &info)) return false;
  identity = FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

bool ProcessRunsOurProgram(DWORD processId) {
  UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  std::wstring theirs(32768, L'\0');
  DWORD length = static_cast<DWORD>(theirs.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, theirs.data(), &length)) return false;
  theirs.resize(length);
  const std::wstring ours = ProgramFilePath();
  if (ours.empty()) return false;
  FileIdentity a, b;
  return IdentityOf(theirs.c_str(), a) && IdentityOf(ours.c_str(), b) && a == b;
}

// The published window, if it is a main window of ours: a top-level window
// of our class in a process that runs our program file.
HWND PublishedWindow(DWORD& processId) {
  UniqueEvent mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, kInstanceWindowName));
  if (!mapping) return nullptr;
  View view(mapping.get(), FILE_MAP_READ);
  if (view.data() == nullptr) return nullptr;
  StoredHandle value = 0;
  std::memcpy(&value, view.data(), sizeof value);
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
  wchar_t name[64];
  if (window == nullptr || !::IsWindow(window) || (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 ||
      ::GetClassNameW(window, name, 64) == 0 || ::lstrcmpW(name, kPanelClass) != 0) {
    return nullptr;
  }
  processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  return processId != 0 && ProcessRunsOurProgram(processId) ? window : nullptr;
}

void TellNoCopyAnswers() {
  ::MessageBoxW(nullptr, L"另一个 Brelvox 似乎正在运行, 但找不到它的窗口。请关闭它后再启动; 若仍然如此, 请重新启动电脑。",
                L"Brelvox", MB_OK | MB_ICONWARNING);
}

}  // namespace

// The main window's answer to a later copy. An elevated first copy still
// hears a copy of lower integrity.
class SingleInstance::ShowRequests final : public WindowListener {
 public:
  explicit ShowRequests(HWND window) : message_(ShowRequestMessage()), hook_(window, *this) {
    if (message_ != 0) ::ChangeWindowMessageFilterEx(window, message_, MSGFLT_ALLOW, nullptr);
  }

 private:
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (message != message_ || message_ == 0) return hook.PassOn(window, message, wp, lp);
    // Restoring a hidden, minimized window also shows it.
    ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(window);
    return 0;
  }

  UINT message_;
  WindowHook hook_;
};

SingleInstance::SingleInstance(std::function<void()> tellNoCopyAnswers)
    : tellNoCopyAnswers_(tellNoCopyAnswers ? std::move(tellNoCopyAnswers) : TellNoCopyAnswers),
      mutex_(::CreateMutexW(nullptr, FALSE, kInstanceMutexName)) {
  const DWORD error = ::GetLastError();
  // Denied: a copy of higher integrity (run as administrator) made it.
  if ((mutex_ && error == ERROR_ALREADY_EXISTS) || (!mutex_ && error == ERROR_ACCESS_DENIED)) {
    claim_ = InstanceClaim::AnotherCopyRuns;
  }
}

SingleInstance::~SingleInstance() = default;

PublishResult SingleInstance::Publish(HWND mainWindow) {
  UniqueEvent mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(StoredHandle),
                                           kInstanceWindowName));
  if (!mapping) return PublishResult::Failed;
  // Made before us by another program, which may read or write it at will.
  if (::GetLastError() == ERROR_ALREADY_EXISTS) return PublishResult::NameTaken;
  View view(mapping.get(), FILE_MAP_WRITE);
  if (view.data() == nullptr) return PublishResult::Failed;
  StoredHandle value = reinterpret_cast<std::uintptr_t>(mainWindow);
  std::memcpy(view.data(), &value, sizeof value);
  if (!answering_) answering_ = std::make_unique<ShowRequests>(mainWindow);
  published_ = std::move(mapping);
  return PublishResult::Published;
}

void SingleInstance::Release() {
  answering_.reset();
  published_.reset();
  mutex_.reset();
}

// The first copy may still be starting: its window is published once made.
ShowResult SingleInstance::ShowTheOtherCopy() const {
  const ULONGLONG deadline = ::GetTickCount64() + kAnswerWaitMs;
  for (;;) {
    DWORD processId = 0;
    if (HWND window = PublishedWindow(processId)) {
      // Started by the player, this copy may hand the foreground on.
      ::AllowSetForegroundWindow(processId);
      if (::PostMessageW(window, ShowRequestMessage(), 0, 0)) return ShowResult::Shown;
    }
    if (::GetTickCount64() >= deadline) break;
    // A plain sleep: this copy has made no window yet and owns nothing
    // another program could be waiting on.
    ::Sleep(kRetryMs);
  }
  tellNoCopyAnswers_();
  return ShowResult::NoWindowAnswers;
}

}  // namespace bv::platform::win32
