#pragma once
// Decides presses of caught combinations at the press, for Win32HotKeys: a
// low-level keyboard hook that sees a key before the system's hotkeys do.
// One let go, pressed where it belongs, is kept from the window in front and
// posted to the hotkeys' window as the id's WM_HOTKEY, as the system would
// for a registered combination; one registered, pressed where it does not
// belong, is first let go by the hotkeys' thread (a message sent to its
// window), and then goes on as a key.
//
// The hook is the program's one (keyboard_hook.h), wanted for catching only
// while something is caught.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "platform/hotkeys.h"

namespace bv::platform::win32 {

constexpr UINT kPressedElsewhere = WM_APP + 0x42;
// Posted with the id when the key of a press kept from the window in front
// is let go.
constexpr UINT kCaughtReleased = WM_APP + 0x43;

class HookThread;

class KeyCatcher {
 public:
  explicit KeyCatcher(HookThread& hook) : hook_(hook) {}
  KeyCatcher(const KeyCatcher&) = delete;
  KeyCatcher& operator=(const KeyCatcher&) = delete;

  // Caught presses are posted to window, and presses elsewhere sent to it
  // as kPressedElsewhere with the id. Set before the first Catch.
  void DeliverTo(HWND window);

  // Returns once the hook is in place (bounded).
  void Catch(int id, unsigned modifiers, std::uint32_t key, bool registered, BelongsHere belongsHere);
  void StopCatching(int id);
  // Whether the id's combination is registered now, as the press decides.
  void SetRegistered(int id, bool registered);
  // Puts the hook in again, in case Windows removed it (bounded, as Catch).
  void Renew();
  // For a hotkey message of the id: false when the id is caught and the hook
  // did not see the press, which a hook in place always does first.
  bool TakeNoteOfPress(int id);

  // On the hook's thread: whether the user's key event is kept from the system.
  bool OnUsersKey(std::uint32_t key, bool down);

 private:
  struct Catching {
    unsigned modifiers;
    std::uint32_t key;
    bool registered;
    BelongsHere belongsHere;
    bool pressSeen = false;  // by the hook, since the last hotkey message
  };

  bool BelongsToOwnerThread(HWND window) const;
  bool HeldBackStillCaught();

  HookThread& hook_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<DWORD> ownerThread_{0};  // the window's
  std::mutex lock_;
  std::map<int, Catching> caught_;  // under lock_
  // The hook's thread only: the key of a caught press and its id, until it
  // is let go, another key is pressed or the id is no longer caught; its
  // repeats are kept back with it.
  std::uint32_t heldBack_ = 0;
  int heldBackId_ = 0;
};

}  // namespace bv::platform::win32
