#pragma once
// Knows which modifier keys the user physically holds. The system's own key
// state cannot tell: once we inject a key-up for a held Ctrl, it reports Ctrl
// as up. A low-level keyboard hook sees the user's presses apart from the
// keys we inject (those carry kInjectedTag).
//
// The hook is installed only while it is needed (from before we release a
// held modifier until we have put it back): a low-level hook makes every key
// event on the desktop wait for our process, which under Wine costs about a
// millisecond per injected key, and the user's typing has no business passing
// through us when no shout runs. It lives on a thread of its own so that a
// shout's pauses never delay the desktop's input.

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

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

  // Of the given keys, those still physically held. Without a working hook,
  // all of them: they were held a moment ago.
  std::vector<VirtualKey> StillHeld(const std::vector<VirtualKey>& keys) const;

  // Hook thread only.
  void OnUsersKey(VirtualKey key, bool down);

 private:
  void Run(HANDLE ready);
  void Ask(UINT command, std::uint32_t held = 0);  // runs command on the hook thread and waits for it

  std::atomic<std::uint32_t> held_{0};  // one bit per entry of kSidedModifiers
  std::atomic<bool> hooked_{false};
  std::atomic<DWORD> threadId_{0};
  UniqueEvent done_;  // the hook thread finished a command
  std::thread thread_;
};

}  // namespace bv::platform::win32
