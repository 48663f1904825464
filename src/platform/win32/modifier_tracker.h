#pragma once
// Knows which modifier keys the user physically holds. The system's own key
// state cannot tell: once we inject a key-up for a held Ctrl, it reports Ctrl
// as up. A low-level keyboard hook sees the user's real presses apart from
// injected ones; it runs on a thread of its own so that a shout's pauses on
// the user-interface thread never delay the desktop's input.

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/keys.h"

namespace bv::platform::win32 {

class ModifierTracker {
 public:
  ModifierTracker();
  ~ModifierTracker();
  ModifierTracker(const ModifierTracker&) = delete;
  ModifierTracker& operator=(const ModifierTracker&) = delete;

  // Of the given keys, those still physically held. Without a working hook,
  // all of them: they were held a moment ago.
  std::vector<VirtualKey> StillHeld(const std::vector<VirtualKey>& keys) const;

  // Hook thread only.
  void OnPhysicalKey(VirtualKey key, bool down);

 private:
  void Run(HANDLE ready);

  std::atomic<std::uint32_t> held_{0};  // one bit per entry of kSidedModifiers
  std::atomic<bool> hooked_{false};
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

}  // namespace bv::platform::win32
