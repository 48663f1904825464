#include "platform/win32/single_instance.h"

#include <cstdint>
#include <cstring>

namespace bv::platform::win32 {
namespace {

// "Local\": one per user session; another user logged on at the same time
// runs a copy of their own.
constexpr wchar_t kMutexName[] = L"Local\\Brelvox.Running";
constexpr wchar_t kWindowName[] = L"Local\\Brelvox.MainWindow";

// A window handle as a 64-bit value: the same in 32-bit and 64-bit copies.
using StoredHandle = std::uint64_t;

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

}  // namespace

SingleInstance::SingleInstance() : mutex_(::CreateMutexW(nullptr, FALSE, kMutexName)) {
  if (mutex_ && ::GetLastError() == ERROR_ALREADY_EXISTS) claim_ = InstanceClaim::AnotherCopyRuns;
}

void SingleInstance::Publish(HWND mainWindow) {
  published_.reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(StoredHandle),
                                        kWindowName));
  if (!published_) return;
  View view(published_.get(), FILE_MAP_WRITE);
  if (view.data() == nullptr) return;
  StoredHandle value = reinterpret_cast<std::uintptr_t>(mainWindow);
  std::memcpy(view.data(), &value, sizeof value);
}

void SingleInstance::Release() {
  published_.reset();
  mutex_.reset();
}

bool SingleInstance::ShowTheOtherCopy() const {
  UniqueEvent mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, kWindowName));
  if (!mapping) return false;
  View view(mapping.get(), FILE_MAP_READ);
  if (view.data() == nullptr) return false;
  StoredHandle value = 0;
  std::memcpy(&value, view.data(), sizeof value);
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
  if (window == nullptr || !::IsWindow(window)) return false;
  // Restoring a hidden, minimized window also shows it.
  ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
  // Started by the player, this copy may hand the foreground on.
  ::SetForegroundWindow(window);
  return true;
}

}  // namespace bv::platform::win32
