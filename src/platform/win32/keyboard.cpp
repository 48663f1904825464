#include "platform/win32/keyboard.h"

#include <vector>

#include "platform/keystrokes.h"

namespace bv::platform::win32 {
namespace {

// How long a shout waits for the foreground program to take its keys. A
// program that does not answer in this time is taken as hung and not waited for.
constexpr UINT kRoundTripTimeoutMs = 500;
// After the round trips: time for the program to act on the last key.
constexpr DWORD kSettleMs = 10;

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

std::vector<VirtualKey> ModifiersDown() {
  std::vector<VirtualKey> down;
  for (VirtualKey m : kSidedModifiers) {
    if ((::GetAsyncKeyState(m) & 0x8000) != 0) down.push_back(m);
  }
  return down;
}

// Injected keys first pass the system's input thread, then the foreground
// thread's queue. A sent message is handled only when that thread next asks
// for a message, i.e. after the input queued before it; two round trips make
// sure the thread went past the keys at least once. WaitForInputIdle would
// not do: it waits only once in a process's life.
void WaitUntilTaken() {
  HWND foreground = ::GetForegroundWindow();
  if (foreground == nullptr) return;
  if (::GetWindowThreadProcessId(foreground, nullptr) == ::GetCurrentThreadId()) return;
  for (int trip = 0; trip < 2; ++trip) {
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                              kRoundTripTimeoutMs, &result) == 0) {
      return;
    }
  }
  ::Sleep(kSettleMs);
}

}  // namespace

SendOutcome Win32Keyboard::Send(std::string_view keys, bool wait) {
  auto parsed = ParseSendKeys(keys);
  if (!parsed) return SendOutcome::Invalid;

  std::vector<VirtualKey> down = ModifiersDown();
  std::vector<KeyEvent> plan = PlanSend(*parsed, down);
  UINT sent = Inject(plan);
  Inject(PlanRestore(down, tracker_.StillHeld(down)));

  if (sent == 0) return SendOutcome::Refused;
  if (sent < plan.size()) return SendOutcome::Partial;
  if (wait) WaitUntilTaken();
  return SendOutcome::Sent;
}

}  // namespace bv::platform::win32
