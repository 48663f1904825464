#include "platform/win32/keyboard_hook.h"

#include "platform/keys.h"
#include "platform/win32/key_input.h"
#include "platform/win32/last_resort.h"
#include "platform/win32/message_wait.h"

namespace bv::platform::win32 {
namespace {

constexpr UINT kLook = WM_APP + 1;
constexpr UINT kRenew = WM_APP + 2;
constexpr UINT kTapMask = WM_APP + 3;
// A hook thread that does not answer in this time is not waited for.
constexpr DWORD kAnswerTimeoutMs = 2000;

// The hook procedure has no user argument: the events are found through the
// hook thread's own slot.
thread_local HookThread::Events* tEvents = nullptr;

// Keys injected by other programs (on-screen keyboards, remote control) stand
// for the user's hands as much as the physical ones: only ours are left out,
// and the mask tap, which is neither his nor a shout's. A nonzero return
// keeps the event from the system (Wine honours it for X input too).
LRESULT CALLBACK KeyboardProc(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && tEvents != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if (key->dwExtraInfo == kInjectedTag) {
      tEvents->OnOurKey();
    } else if (key->dwExtraInfo != kMaskTapTag) {
      const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      if (tEvents->OnUsersKey(key->vkCode, down)) return 1;
    }
  }
  return ::CallNextHookEx(nullptr, code, message, data);
}

// Windows takes Alt or the Windows key pressed and released with no key
// between for a tap: Alt opens the window's menu, the Windows key the Start
// menu, over a full-screen game and minimising it. A caught press is kept
// from the system, so a mask key (one that means nothing) goes between.
void TapMask() { SendTaggedKeys({{vk::kMaskKey, true}, {vk::kMaskKey, false}}, kMaskTapTag); }

unsigned Bit(HookJob job) { return 1u << static_cast<unsigned>(job); }

}  // namespace

HookThread::HookThread(Events& events) : events_(events) {
  for (UniqueEvent& done : done_) done.reset(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

HookThread::~HookThread() { Stop(); }

void HookThread::Start() {
  std::lock_guard<std::mutex> lock(starting_);
  if (thread_.joinable()) return;
  UniqueEvent ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_ = std::thread([this, event = ready.get()] { RunToTheEnd([&] { Run(event); }); });
  // Bounded: a thread that cannot start its loop leaves the hook out, and
  // the jobs say so.
  ::WaitForSingleObject(ready.get(), kAnswerTimeoutMs);
}

void HookThread::Stop() {
  if (DWORD id = threadId_.load()) ::PostThreadMessageW(id, WM_QUIT, 0, 0);
  if (thread_.joinable()) thread_.join();
  threadId_ = 0;
}

HookState HookThread::Want(HookJob job, bool wanted) {
  if (wanted) {
    wanted_ |= Bit(job);
    Start();
  } else {
    wanted_ &= ~Bit(job);
  }
  return Ask(kLook, job);
}

HookState HookThread::Renew(HookJob job) { return Ask(kRenew, job); }

void HookThread::TapMaskSoon() { ::PostThreadMessageW(::GetCurrentThreadId(), kTapMask, 0, 0); }

HookState HookThread::Ask(UINT command, HookJob job) {
  const auto j = static_cast<unsigned>(job);
  const DWORD id = threadId_.load();
  const std::uint64_t ask = ++asked_[j];
  if (id == 0 || !::PostThreadMessageW(id, command, j, static_cast<LPARAM>(ask))) {
    return wanted_ == 0 ? HookState::Out : HookState::NoAnswer;
  }
  // A late answer to an earlier ask that timed out may set the event: only
  // the answer to this one ends the wait.
  if (!WaitAnsweringUntil([&] { return answered_[j].load() >= ask; }, kAnswerTimeoutMs, done_[j].get())) {
    return HookState::NoAnswer;
  }
  return inPlace_ ? HookState::InPlace : refused_ ? HookState::Refused : HookState::Out;
}

// A hook the system removed is still ours to unhook before the next; doing
// so fails harmlessly.
void HookThread::Look(bool renew, UniqueHook& hook) {
  const bool wanted = wanted_.load() != 0;
  if (!wanted || renew) hook = UniqueHook();
  if (wanted && !hook) {
    hook = UniqueHook(::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, ::GetModuleHandleW(nullptr), 0));
    if (hook) events_.OnHookIn();
  }
  inPlace_ = static_cast<bool>(hook);
  refused_ = wanted && !hook;
}

void HookThread::Run(HANDLE ready) {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue
  // Every key event on the desktop waits for this thread while the hook is in.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  tEvents = &events_;
  threadId_ = ::GetCurrentThreadId();
  ::SetEvent(ready);
  UniqueHook hook;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && (msg.message == kLook || msg.message == kRenew) && msg.wParam < 2) {
      Look(msg.message == kRenew, hook);
      answered_[msg.wParam] = static_cast<std::uint64_t>(msg.lParam);
      ::SetEvent(done_[msg.wParam].get());
    } else if (msg.hwnd == nullptr && msg.message == kTapMask) {
      TapMask();
    } else {
      ::DispatchMessageW(&msg);
    }
  }
  inPlace_ = false;
}

}  // namespace bv::platform::win32
