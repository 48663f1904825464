#include "platform/win32/keyboard.h"

#include <algorithm>
#include <vector>

#include "platform/keystrokes.h"

namespace bv::platform::win32 {
namespace {

// How long a shout waits for the foreground program to take its keys. A
// program that does not answer in this time is taken as hung and not waited for.
constexpr UINT kRoundTripTimeoutMs = 500;

bool IsExtendedKey(VirtualKey key) {
  switch (key) {
    case vk::kRControl: case vk::kRMenu: case vk::kLWin: case vk::kRWin: case vk::kApps:
      return true;
    default:
      return false;
  }
}

UINT Inject(const std::vector<KeyEvent>& events) {
  if (events.empty()) return 0;
  std::vector<INPUT> inputs(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    INPUT& in = inputs[i];
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = events[i].key;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(events[i].key, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (events[i].down ? 0 : KEYEVENTF_KEYUP) |
                    (IsExtendedKey(events[i].key) ? KEYEVENTF_EXTENDEDKEY : 0);
    in.ki.dwExtraInfo = kInjectedTag;
  }
  return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool IsDown(VirtualKey key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

// Each call costs 10-20 microseconds under Wine, right after our own input:
// Shift, Ctrl and Alt are asked once each, their sides only when down.
// (Under Wine a thread's reads are served from a copy for up to 50 ms unless
// a low-level hook of ours ran meanwhile: a modifier pressed within 50 ms of
// an earlier read of this thread may be missed.)
std::vector<VirtualKey> ModifiersDown() {
  struct Sides {
    VirtualKey either, left, right;
  };
  constexpr Sides kPairs[] = {{vk::kShift, vk::kLShift, vk::kRShift},
                              {vk::kControl, vk::kLControl, vk::kRControl},
                              {vk::kMenu, vk::kLMenu, vk::kRMenu}};
  std::vector<VirtualKey> down;
  for (const Sides& pair : kPairs) {
    if (!IsDown(pair.either)) continue;
    for (VirtualKey side : {pair.left, pair.right}) {
      if (IsDown(side)) down.push_back(side);
    }
  }
  for (VirtualKey win : {vk::kLWin, vk::kRWin}) {
    if (IsDown(win)) down.push_back(win);
  }
  return down;
}

// A program may be waiting for this thread to answer a message it sent: under
// Wine the game's paste asks the clipboard's owner (our window) before it
// reads the text. A shout neither waits for messages nor returns to the
// message loop until it is over; unanswered, the game would stall for
// seconds and then paste whatever the clipboard holds by then. Answered
// before each send, it is answered before the next line refills the
// clipboard. (A low-level hook of ours used to do this by chance: SendInput
// handles sent messages while it waits for the hook.) Peeking handles only
// messages sent to this thread.
void AnswerWaitingSenders() {
  MSG msg;
  ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Injected keys first pass the system's input thread, then the foreground
// thread's queue. A sent message is handled only when that thread next asks
// for a message, i.e. after the input queued before it; two round trips make
// sure the thread went past the keys at least once. WaitForInputIdle would
// not do: it waits only once in a process's life.
// Not SMTO_BLOCK: the game may be waiting for us meanwhile (see
// AnswerWaitingSenders).
void WaitUntilTaken() {
  HWND foreground = ::GetForegroundWindow();
  if (foreground == nullptr) return;
  if (::GetWindowThreadProcessId(foreground, nullptr) == ::GetCurrentThreadId()) return;
  for (int trip = 0; trip < 2; ++trip) {
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kRoundTripTimeoutMs,
                              &result) == 0) {
      return;
    }
  }
}

}  // namespace

SendOutcome Win32Keyboard::Send(std::string_view keys, bool wait) {
  auto parsed = ParseSendKeys(keys);
  if (!parsed) return SendOutcome::Invalid;

  AnswerWaitingSenders();
  BeginRun();  // a send outside a run is a run of its own
  std::vector<VirtualKey> down = ModifiersDown();
  if (!down.empty()) {
    // Before the first release: from here on the hook tells the user's
    // releases and presses from ours.
    tracker_.Watch();
    for (VirtualKey m : down) {
      if (std::find(released_.begin(), released_.end(), m) == released_.end()) released_.push_back(m);
    }
  }
  std::vector<KeyEvent> plan = PlanSend(*parsed, down);
  UINT sent = Inject(plan);
  EndRun();

  if (sent == 0) return SendOutcome::Refused;
  if (sent < plan.size()) return SendOutcome::Partial;
  if (wait) WaitUntilTaken();
  return SendOutcome::Sent;
}

void Win32Keyboard::BeginRun() { ++runs_; }

void Win32Keyboard::EndRun() {
  if (runs_ == 0 || --runs_ > 0 || released_.empty()) return;
  // A released modifier the user pressed again is down already: only those
  // still up and still held go down again.
  std::vector<VirtualKey> up;
  for (VirtualKey m : released_) {
    if (!IsDown(m)) up.push_back(m);
  }
  Inject(PlanRestore(up, tracker_.StillHeld(up)));
  released_.clear();
  tracker_.Stop();
}

}  // namespace bv::platform::win32
