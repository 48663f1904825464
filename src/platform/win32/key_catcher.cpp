#include "platform/win32/key_catcher.h"

#include <optional>
#include <utility>

#include "platform/hotkeys.h"
#include "platform/win32/handles.h"
#include "platform/win32/last_resort.h"
#include "platform/win32/message_wait.h"
#include "platform/win32/modifier_tracker.h"

namespace bv::platform::win32 {
namespace {

constexpr UINT kLookAgain = WM_APP + 1;
constexpr UINT kRenewHook = WM_APP + 2;
constexpr UINT kTapMask = WM_APP + 3;
// Well within the time after which Windows drops a hook that does not answer.
constexpr UINT kLetGoTimeoutMs = 100;
// A hook thread that does not answer in this time is not waited for.
constexpr ULONGLONG kHookInTimeoutMs = 2000;

// The hook procedure has no user argument; the catcher is found through the
// hook thread's own slot.
thread_local KeyCatcher* tCatcher = nullptr;

// Keys we inject (a shout's) are never the user's press.
LRESULT CALLBACK CatchingHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && tCatcher != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool ours = key->dwExtraInfo == kInjectedTag || key->dwExtraInfo == kMaskTapTag;
    if (!ours && tCatcher->OnUsersKey(key->vkCode, down)) return 1;
  }
  return ::CallNextHookEx(nullptr, code, message, data);
}

bool Down(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

// Windows takes Alt or the Windows key pressed and released with no key
// between for a tap: Alt opens the window's menu, the Windows key the Start
// menu, over a full-screen game and minimising it. A caught press is kept
// from the system, so a mask key (one that means nothing) goes between.
void TapMask() {
  INPUT keys[2]{};
  for (int i = 0; i < 2; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = vk::kMaskKey;
    keys[i].ki.dwFlags = i == 0 ? 0 : KEYEVENTF_KEYUP;
    keys[i].ki.dwExtraInfo = kMaskTapTag;
  }
  ::SendInput(2, keys, sizeof(INPUT));
}

// Within the hook the state is the one before the event at hand, which is
// the main key's: the modifiers pressed before it are down. A registered
// combination fires for exactly its modifiers, and so does a caught one.
unsigned ModifiersDown() {
  return (Down(VK_MENU) ? mod::kAlt : 0) | (Down(VK_CONTROL) ? mod::kControl : 0) |
         (Down(VK_SHIFT) ? mod::kShift : 0) | (Down(VK_LWIN) || Down(VK_RWIN) ? mod::kWin : 0);
}

}  // namespace

KeyCatcher::KeyCatcher(HWND window)
    : window_(window),
      ownerThread_(::GetWindowThreadProcessId(window, nullptr)),
      looked_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  thread_ = std::thread([this] { RunToTheEnd([this] { Run(); }); });
}

// Either the thread sees stopping_ once it has a queue, or its id is known
// here and WM_QUIT reaches it.
KeyCatcher::~KeyCatcher() {
  stopping_ = true;
  if (DWORD id = threadId_.load()) ::PostThreadMessageW(id, WM_QUIT, 0, 0);
  thread_.join();
}

// The thread reads the table only after its id is known: a change made
// before that is seen at the start, a later one is told by kLookAgain.
// Returns once the hook is in (or refused, or the thread did not answer in
// time): a press right after this call is caught already.
void KeyCatcher::Catch(int id, unsigned modifiers, std::uint32_t key, bool registered,
                       BelongsHere belongsHere) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    caught_[id] = Catching{modifiers & mod::kCombination, key, registered, std::move(belongsHere)};
  }
  LookAgain(kLookAgain);
  WaitForTheHook();
}

void KeyCatcher::Renew() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (caught_.empty()) return;
  }
  hooked_ = false;
  LookAgain(kRenewHook);
  WaitForTheHook();
}

bool KeyCatcher::TakeNoteOfPress(int id) {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = caught_.find(id);
  return it == caught_.end() || std::exchange(it->second.pressSeen, false);
}

void KeyCatcher::WaitForTheHook() {
  const ULONGLONG deadline = ::GetTickCount64() + kHookInTimeoutMs;
  while (!hooked_ && !hookRefused_) {
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) break;
    WaitAnsweringSentMessages(looked_.get(), static_cast<DWORD>(deadline - now));
  }
}

void KeyCatcher::SetRegistered(int id, bool registered) {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = caught_.find(id);
  if (it != caught_.end()) it->second.registered = registered;
}

void KeyCatcher::StopCatching(int id) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (caught_.erase(id) == 0) return;
  }
  LookAgain(kLookAgain);
}

// A press in a window of the thread we post to is never caught: none is the
// game, and belongsHere, reading such a window's title from the hook's
// thread, would wait on that thread (busy, or waiting on this one as it
// ends us).
bool KeyCatcher::BelongsToOwnerThread(HWND window) const {
  return ::GetWindowThreadProcessId(window, nullptr) == ownerThread_;
}

void KeyCatcher::LookAgain(UINT command) {
  if (DWORD id = threadId_.load()) ::PostThreadMessageW(id, command, 0, 0);
}

void KeyCatcher::Run() {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue
  // Every key event on the desktop waits for this thread while the hook is in.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  tCatcher = this;
  threadId_ = ::GetCurrentThreadId();
  if (stopping_) return;
  UniqueHook hook;
  auto hookWhileCaught = [&](bool renew) {
    if (renew) hook = UniqueHook();  // unhooking one the system removed fails harmlessly
    bool wanted = false, heldBackStillCaught = false;
    {
      std::lock_guard<std::mutex> lock(lock_);
      wanted = !caught_.empty();
      heldBackStillCaught = caught_.count(heldBackId_) != 0;
    }
    if (!wanted) hook = UniqueHook();
    if (!heldBackStillCaught) heldBack_ = 0;
    if (wanted && !hook) {
      hook = UniqueHook(::SetWindowsHookExW(WH_KEYBOARD_LL, CatchingHook, ::GetModuleHandleW(nullptr), 0));
    }
    hooked_ = static_cast<bool>(hook);
    hookRefused_ = wanted && !hook;
    ::SetEvent(looked_.get());
  };
  hookWhileCaught(false);
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && (msg.message == kLookAgain || msg.message == kRenewHook)) {
      hookWhileCaught(msg.message == kRenewHook);
    } else if (msg.hwnd == nullptr && msg.message == kTapMask) {
      TapMask();
    } else {
      ::DispatchMessageW(&msg);
    }
  }
}

// A caught press goes to the window as the system sends a registered one;
// its auto-repeats are kept back with it, and its release goes on, as after
// a hotkey. A registered one pressed elsewhere is let go before the system
// sees the key: the hotkeys' thread is given a bounded time for it, and a
// press it did not answer in time stays the system's hotkey (as would one
// whose letting go the system took no notice of for the event in flight:
// the caller then treats it as a press outside the game, as without the
// hook). belongsHere is asked outside the lock: it reads other programs'
// windows.
bool KeyCatcher::OnUsersKey(std::uint32_t key, bool down) {
  if (heldBack_ != 0 && key == heldBack_) {
    if (!down) {
      heldBack_ = 0;
      ::PostMessageW(window_, kCaughtReleased, static_cast<WPARAM>(heldBackId_), 0);
    }
    return down;
  }
  if (!down) return false;
  // Its key-up may never come here (the secure desktop, a UAC prompt or
  // Win+L came mid-hold, or another hook swallowed it); a key pressed since
  // ends its auto-repeat anyway.
  heldBack_ = 0;
  int caughtId = 0;
  bool registered = false;
  BelongsHere belongsHere;
  std::optional<unsigned> modifiers;  // read only for a key of ours: every other goes on at once
  {
    std::lock_guard<std::mutex> lock(lock_);
    for (auto& [id, catching] : caught_) {
      if (catching.key != key) continue;
      if (!modifiers) modifiers = ModifiersDown();
      if (catching.modifiers != *modifiers) continue;
      catching.pressSeen = true;
      caughtId = id;
      registered = catching.registered;
      belongsHere = catching.belongsHere;
      break;
    }
  }
  if (caughtId == 0 || !belongsHere) return false;
  // One read of the window in front for the whole decision: read again, it
  // could be one of the owner's, whose title belongsHere would then ask of
  // the owner's thread with no time limit.
  const HWND front = ::GetForegroundWindow();
  const bool here = !BelongsToOwnerThread(front) && belongsHere(reinterpret_cast<WindowId>(front));
  if (here && !registered) {
    heldBack_ = key;
    heldBackId_ = caughtId;
    ::PostMessageW(window_, WM_HOTKEY, static_cast<WPARAM>(caughtId), 0);
    // From this thread's loop, once the hook procedure has returned, and
    // before the modifier's release can come: no key is sent from inside it.
    if ((*modifiers & (mod::kAlt | mod::kWin)) != 0) ::PostThreadMessageW(::GetCurrentThreadId(), kTapMask, 0, 0);
    return true;
  }
  if (!here && registered) {
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(window_, kPressedElsewhere, static_cast<WPARAM>(caughtId), 0, SMTO_ABORTIFHUNG,
                          kLetGoTimeoutMs, &answer);
  }
  return false;
}

}  // namespace bv::platform::win32
