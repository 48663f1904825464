#pragma once
// Knows which modifier keys the user physically holds. The system's own key
// state cannot tell: once we inject a key-up for a held Ctrl, it reports Ctrl
// as up. A low-level keyboard hook sees the user's presses apart from the
// keys we inject (those carry kInjectedTag). While a batch of ours goes in,
// it holds his modifier key events back, for the caller to put in after it:
// Wine, unlike Windows, may put a real key event between the events of one
// SendInput batch, and his Ctrl let go between our Ctrl-down and V would
// make our paste a plain V. Between batches they pass, so that a hotkey he
// presses during a shout still works.
//
// The hook is installed only while it is needed (from before we release a
// held modifier until we have put it back): a low-level hook makes every key
// event on the desktop wait for our process, which under Wine costs about a
// millisecond per injected key, and the user's typing has no business passing
// through us when no shout runs. It lives on a thread of its own so that a
// shout's pauses never delay the desktop's input.

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/key_input.h"
#include "platform/keys.h"
#include "platform/win32/handles.h"

namespace bv::platform::win32 {

// Marks every key event we inject, so that hooks (ours and others') can tell
// them from the user's.
constexpr ULONG_PTR kInjectedTag = 0x42524C56;  // "BRLV"

class ModifierTracker {
 public:
  ModifierTracker();
  ~ModifierTracker();
  ModifierTracker(const ModifierTracker&) = delete;
  ModifierTracker& operator=(const ModifierTracker&) = delete;

  // Starts the hook thread unless it runs. Its first message wait costs the
  // process about a megabyte under Wine, so it waits for the first need.
  void Start();
  // Installs the hook unless it is in place (starting the thread first), and takes heldNow as held by the
  // user (read by the caller: under Wine this thread's own read may come from
  // a copy up to 50 ms old). Call it before injecting the first release of a
  // held modifier; further calls keep what was learnt.
  void Watch(const std::vector<VirtualKey>& heldNow);
  // Removes the hook.
  void Stop();
  bool Watching() const { return hooked_; }

  // The modifiers physically held; Missed without a working hook.
  HeldModifiers Held() const;

  // Around each injected batch: the user's modifier key events that came
  // meanwhile, held back, in order.
  void BeginBatch();
  std::vector<KeyEvent> EndBatch();

  // Hook thread only: notes a key event of the user's and tells whether it
  // is held back.
  enum class KeyFate { HeldBack, PassedOn };
  KeyFate OnUsersKey(VirtualKey key, bool down);

 private:
  void Run(HANDLE ready);
  void Ask(UINT command, std::uint32_t held = 0);  // runs command on the hook thread and waits for it

  std::atomic<std::uint32_t> held_{0};  // one bit per entry of kSidedModifiers
  std::atomic<bool> hooked_{false};
  std::mutex batchLock_;
  bool inBatch_ = false;            // guarded by batchLock_
  std::vector<KeyEvent> heldBack_;  // guarded by batchLock_
  std::atomic<DWORD> threadId_{0};
  UniqueEvent done_;  // the hook thread finished a command
  std::thread thread_;
};

}  // namespace bv::platform::win32
