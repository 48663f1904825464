#include "platform/win32/modifier_tracker.h"

#include <algorithm>

#include "platform/win32/handles.h"

namespace bv::platform::win32 {
namespace {

// The hook procedure has no user argument; the tracker is found through the
// hook thread's own slot.
thread_local ModifierTracker* tHookOwner = nullptr;

int ModifierBit(VirtualKey key) {
  auto it = std::find(kSidedModifiers.begin(), kSidedModifiers.end(), key);
  return it == kSidedModifiers.end() ? -1 : static_cast<int>(it - kSidedModifiers.begin());
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && tHookOwner != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if ((key->flags & LLKHF_INJECTED) == 0) {
      bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      tHookOwner->OnPhysicalKey(static_cast<VirtualKey>(key->vkCode), down);
    }
  }
  return ::CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

ModifierTracker::ModifierTracker() {
  HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, ready] { Run(ready); });
  // Bounded: if the hook thread cannot start its loop, StillHeld assumes held.
  ::WaitForSingleObject(ready, 2000);
  ::CloseHandle(ready);
}

ModifierTracker::~ModifierTracker() {
  DWORD id = threadId_.load();
  if (id != 0) ::PostThreadMessageW(id, WM_QUIT, 0, 0);
  if (thread_.joinable()) thread_.join();
}

void ModifierTracker::Run(HANDLE ready) {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue
  threadId_ = ::GetCurrentThreadId();
  tHookOwner = this;
  std::uint32_t initial = 0;
  for (std::size_t i = 0; i < kSidedModifiers.size(); ++i) {
    if ((::GetAsyncKeyState(kSidedModifiers[i]) & 0x8000) != 0) initial |= 1u << i;
  }
  held_ = initial;
  UniqueHook hook(::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, ::GetModuleHandleW(nullptr), 0));
  hooked_ = static_cast<bool>(hook);
  ::SetEvent(ready);
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  hooked_ = false;
}

void ModifierTracker::OnPhysicalKey(VirtualKey key, bool down) {
  int bit = ModifierBit(key);
  if (bit < 0) return;
  if (down) held_ |= 1u << bit;
  else held_ &= ~(1u << bit);
}

std::vector<VirtualKey> ModifierTracker::StillHeld(const std::vector<VirtualKey>& keys) const {
  if (!hooked_) return keys;
  std::uint32_t held = held_.load();
  std::vector<VirtualKey> out;
  for (VirtualKey key : keys) {
    int bit = ModifierBit(key);
    if (bit >= 0 && (held & (1u << bit)) != 0) out.push_back(key);
  }
  return out;
}

}  // namespace bv::platform::win32
