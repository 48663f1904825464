#include "platform/win32/key_input.h"

#include "platform/portable/key_batches.h"
#include "platform/win32/last_resort.h"

namespace bv::platform::win32 {
namespace {

// How long a shout waits for the game to take its keys. A program that does
// not answer in this time is taken as hung and not waited for.
constexpr UINT kRoundTripTimeoutMs = 500;

bool IsExtendedKey(VirtualKey key) {
  switch (key) {
    case vk::kRControl: case vk::kRMenu: case vk::kLWin: case vk::kRWin: case vk::kApps:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::size_t SendTaggedKeys(const std::vector<KeyEvent>& events, ULONG_PTR tag) {
  if (events.empty()) return 0;
  std::vector<INPUT> inputs(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    INPUT& in = inputs[i];
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = events[i].key;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(events[i].key, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (events[i].down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(events[i].key) ? KEYEVENTF_EXTENDEDKEY : 0);
    in.ki.dwExtraInfo = tag;
  }
  return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// SendInput returns once every event of the batch has passed the hooks, so
// what the hook held back meanwhile goes in after all of it, untagged: it is
// the user's, for other hooks as for ours. Its count is the only word of
// input the system dropped (UIPI gives no error): the rest goes once more,
// still inside the hold, and of the user's events one the system will not
// take leaves his keys unknown for the rest of the run.
std::size_t Win32KeyInput::Inject(const std::vector<KeyEvent>& events) {
  if (EndingAfterFault()) return 0;
  tracker_.BeginBatch();
  const std::size_t taken =
      SendWithOneRetry(events, [](const std::vector<KeyEvent>& batch) { return SendTaggedKeys(batch, kInjectedTag); });
  const std::vector<KeyEvent> users = tracker_.EndBatch(taken);
  if (PutBackUsersKeys(users, [](const std::vector<KeyEvent>& batch) { return SendTaggedKeys(batch, 0); }) ==
      PutBack::Lost) {
    tracker_.LoseTrackForThisRun();
  }
  return taken;
}

// Under Wine a thread's reads are served from a copy for up to 50 ms unless
// a low-level hook of ours ran meanwhile: a modifier pressed within 50 ms of
// an earlier read of this thread may be missed.
bool Win32KeyInput::IsDown(VirtualKey key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

// A sent message is handled when the window's thread next asks for a
// message, ahead of input still queued: two round trips show the thread came
// back to its loop twice, which a game busy with the keys before does only
// once it is done with them, but do not prove it. Not SMTO_BLOCK: while this
// thread waits in the call, it answers the messages sent to it (the game's
// paste asks the clipboard's owner).
bool Win32KeyInput::WaitUntilTaken(WindowId window) {
  HWND target = reinterpret_cast<HWND>(window);
  if (target == nullptr) return false;
  for (int trip = 0; trip < 2; ++trip) {
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kRoundTripTimeoutMs, &result) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace bv::platform::win32
