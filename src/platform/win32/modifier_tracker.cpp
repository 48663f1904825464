#include "platform/win32/modifier_tracker.h"

#include <algorithm>

#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {
namespace {

constexpr UINT kWatchCommand = WM_APP + 1;
constexpr UINT kStopCommand = WM_APP + 2;
// A hook thread that does not answer in this time is taken as lost; without
// its hook, StillHeld assumes held.
constexpr DWORD kCommandTimeoutMs = 2000;

// The hook procedure has no user argument; the tracker is found through the
// hook thread's own slot.
thread_local ModifierTracker* tHookOwner = nullptr;

int ModifierBit(VirtualKey key) {
  auto it = std::find(kSidedModifiers.begin(), kSidedModifiers.end(), key);
  return it == kSidedModifiers.end() ? -1 : static_cast<int>(it - kSidedModifiers.begin());
}


// Keys injected by other programs (on-screen keyboards, remote control) stand
// for the user's hands as much as the physical ones: only ours are left out.
LRESULT CALLBACK KeyboardHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && tHookOwner != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if (key->dwExtraInfo != kInjectedTag) {
      bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      tHookOwner->OnUsersKey(static_cast<VirtualKey>(key->vkCode), down);
    }
  }
  return ::CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

ModifierTracker::ModifierTracker() : done_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void ModifierTracker::Start() {
  if (thread_.joinable()) return;
  UniqueEvent ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_ = std::thread([this, event = ready.get()] { Run(event); });
  // Bounded: if the hook thread cannot start its loop, StillHeld assumes held.
  ::WaitForSingleObject(ready.get(), kCommandTimeoutMs);
}

ModifierTracker::~ModifierTracker() {
  DWORD id = threadId_.load();
  if (id != 0) ::PostThreadMessageW(id, WM_QUIT, 0, 0);
  if (thread_.joinable()) thread_.join();
}

void ModifierTracker::Run(HANDLE ready) {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue
  tHookOwner = this;
  threadId_ = ::GetCurrentThreadId();
  ::SetEvent(ready);
  UniqueHook hook;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == kWatchCommand) {
      if (!hook) {
        hook = UniqueHook(::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, ::GetModuleHandleW(nullptr), 0));
        held_ = static_cast<std::uint32_t>(msg.wParam);
        hooked_ = static_cast<bool>(hook);
      }
      ::SetEvent(done_.get());
    } else if (msg.hwnd == nullptr && msg.message == kStopCommand) {
      hooked_ = false;
      hook = UniqueHook();
      ::SetEvent(done_.get());
    } else {
      ::DispatchMessageW(&msg);
    }
  }
  hooked_ = false;
}

void ModifierTracker::Ask(UINT command, std::uint32_t held) {
  DWORD id = threadId_.load();
  if (id == 0 || !::PostThreadMessageW(id, command, held, 0)) return;
  WaitAnsweringSentMessages(done_.get(), kCommandTimeoutMs);
}

void ModifierTracker::Watch(const std::vector<VirtualKey>& heldNow) {
  std::uint32_t held = 0;
  for (VirtualKey key : heldNow) {
    int bit = ModifierBit(key);
    if (bit >= 0) held |= 1u << bit;
  }
  Start();
  Ask(kWatchCommand, held);
}

void ModifierTracker::Stop() { Ask(kStopCommand); }

void ModifierTracker::OnUsersKey(VirtualKey key, bool down) {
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
