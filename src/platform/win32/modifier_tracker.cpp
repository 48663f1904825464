#include "platform/win32/modifier_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/win32/last_resort.h"
#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {
namespace {

constexpr UINT kInstallCommand = WM_APP + 1;
constexpr UINT kStopCommand = WM_APP + 2;
// A hook thread that does not answer in this time is taken as lost; without
// its hook, Held tells that the user's keys are unknown.
constexpr DWORD kCommandTimeoutMs = 2000;
// The system passes each of our events through the hooks before SendInput
// returns; a hook that has not seen one this long after is not called any
// more.
constexpr DWORD kCatchUpMs = 20;

// The hook procedure has no user argument; the tracker is found through the
// hook thread's own slot.
thread_local ModifierTracker* tHookOwner = nullptr;

int ModifierBit(VirtualKey key) {
  auto it = std::find(kSidedModifiers.begin(), kSidedModifiers.end(), key);
  return it == kSidedModifiers.end() ? -1 : static_cast<int>(it - kSidedModifiers.begin());
}

// Keys injected by other programs (on-screen keyboards, remote control) stand
// for the user's hands as much as the physical ones: only ours are left out.
// A nonzero return keeps the event from the system (Wine honours it for X
// input too); the key input puts it in after its batch.
LRESULT CALLBACK KeyboardHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && tHookOwner != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if (key->dwExtraInfo == kInjectedTag) {
      tHookOwner->OnOurKey();
    } else if (key->dwExtraInfo != kMaskTapTag) {
      bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      if (tHookOwner->OnUsersKey(static_cast<VirtualKey>(key->vkCode), down) == ModifierTracker::KeyFate::HeldBack) {
        return 1;
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

ModifierTracker::ModifierTracker()
    : caughtUp_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), done_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void ModifierTracker::Start() {
  if (!thread_.joinable()) {
    UniqueEvent ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this, event = ready.get()] { RunToTheEnd([&] { Run(event); }); });
    // Bounded: if the hook thread cannot start its loop, Held tells so.
    ::WaitForSingleObject(ready.get(), kCommandTimeoutMs);
  }
  if (!hooked_) Ask(kInstallCommand);
}

ModifierTracker::~ModifierTracker() {
  DWORD id = threadId_.load();
  if (id != 0) ::PostThreadMessageW(id, WM_QUIT, 0, 0);
  if (thread_.joinable()) thread_.join();
}

void ModifierTracker::Run(HANDLE ready) {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue
  // Every key event on the desktop waits for this thread while the hook is in.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  tHookOwner = this;
  threadId_ = ::GetCurrentThreadId();
  ::SetEvent(ready);
  UniqueHook hook;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == kInstallCommand) {
      // A hook the system removed is still ours to unhook before the next.
      hook = UniqueHook();
      oursSent_ = 0;
      oursSeen_ = 0;
      hook = UniqueHook(::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, ::GetModuleHandleW(nullptr), 0));
      hooked_ = static_cast<bool>(hook);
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

void ModifierTracker::Ask(UINT command) {
  DWORD id = threadId_.load();
  if (id == 0 || !::PostThreadMessageW(id, command, 0, 0)) return;
  WaitAnsweringSentMessages(done_.get(), kCommandTimeoutMs);
}

bool ModifierTracker::HookSawOurs() {
  std::uint64_t sent = oursSent_.load();
  awaited_ = sent;
  ULONGLONG deadline = ::GetTickCount64() + kCatchUpMs;
  while (oursSeen_.load() < sent) {
    ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) break;
    WaitAnsweringSentMessages(caughtUp_.get(), static_cast<DWORD>(deadline - now));
  }
  awaited_ = UINT64_MAX;
  return oursSeen_.load() >= sent;
}

void ModifierTracker::Watch() {
  if (!hooked_ || !HookSawOurs()) {
    hooked_ = false;
    Start();
  }
  std::lock_guard<std::mutex> lock(lock_);
  seen_ = 0;
  lostTrack_ = false;
}

void ModifierTracker::LoseTrackForThisRun() {
  std::lock_guard<std::mutex> lock(lock_);
  lostTrack_ = true;
}

void ModifierTracker::NoteHeldAtRead(const std::vector<VirtualKey>& down) {
  std::uint32_t read = 0;
  for (VirtualKey key : down) {
    int bit = ModifierBit(key);
    if (bit >= 0) read |= 1u << bit;
  }
  std::lock_guard<std::mutex> lock(lock_);
  held_ = (held_ & seen_) | (read & ~seen_);
}

void ModifierTracker::Stop() { Ask(kStopCommand); }

ModifierTracker::KeyFate ModifierTracker::OnUsersKey(VirtualKey key, bool down) {
  int bit = ModifierBit(key);
  if (bit < 0) return KeyFate::PassedOn;
  std::lock_guard<std::mutex> lock(lock_);
  if (down) held_ |= 1u << bit;
  else held_ &= ~(1u << bit);
  seen_ |= 1u << bit;
  if (!inBatch_) return KeyFate::PassedOn;
  heldBack_.push_back({key, down});
  return KeyFate::HeldBack;
}

void ModifierTracker::OnOurKey() {
  if (++oursSeen_ >= awaited_.load()) ::SetEvent(caughtUp_.get());
}

void ModifierTracker::BeginBatch() {
  std::lock_guard<std::mutex> lock(lock_);
  inBatch_ = hooked_;
}

std::vector<KeyEvent> ModifierTracker::EndBatch(std::size_t taken) {
  std::lock_guard<std::mutex> lock(lock_);
  if (inBatch_) oursSent_ += taken;
  inBatch_ = false;
  return std::exchange(heldBack_, {});
}

HeldModifiers ModifierTracker::Held() {
  if (!hooked_ || !HookSawOurs()) return {};
  std::uint32_t held = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (lostTrack_) return {};
    held = held_;
  }
  HeldModifiers out{HeldWatch::Watched, {}};
  for (std::size_t bit = 0; bit < kSidedModifiers.size(); ++bit) {
    if ((held & (1u << bit)) != 0) out.keys.push_back(kSidedModifiers[bit]);
  }
  return out;
}

}  // namespace bv::platform::win32
