#pragma once
// Knows which modifier keys the user physically holds. The system's own key
// state cannot tell: once we inject a key-up for a held Ctrl, it reports Ctrl
// as up. A low-level keyboard hook sees the user's presses apart from the
// keys we inject (those carry kInjectedTag). While a batch of ours goes in,
// it holds his modifier key events back, for the caller to put in after it:
// wherever a low-level hook is present (ours included) Windows lets real input
// in between the events of one SendInput batch, and Wine always may; his
// Shift pressed during our Enter would open the all-players chat, his Ctrl
// let go between our Ctrl-down and V make our paste a plain V. Between
// batches they pass, so that a hotkey he presses during a shout still works.
//
// The watch goes in at the start of a run and out at its end: outside a
// shout no key of the user's waits for it. Windows removes a hook that is
// slow to answer, silently; that is noticed when our own events no longer
// pass through it, and the watch is then unknown until it is put in again.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/key_input.h"
#include "platform/keys.h"
#include "platform/win32/handles.h"

namespace bv::platform::win32 {

// Marks every key event we inject, so that hooks (ours and others') can tell
// them from the user's.
constexpr ULONG_PTR kInjectedTag = 0x42524C56;  // "BRLV"
// Marks the mask key tapped after a caught press with Alt or the Windows key
// held (key_catcher.cpp): neither the user's key nor one of a shout's, so
// both hooks let it pass unnoted.
constexpr ULONG_PTR kMaskTapTag = 0x42524C4D;  // "BRLM"

class HookThread;

class ModifierTracker {
 public:
  explicit ModifierTracker(HookThread& hook);
  ModifierTracker(const ModifierTracker&) = delete;
  ModifierTracker& operator=(const ModifierTracker&) = delete;

  // Starts the hook's thread ahead of the first run, without the hook.
  void Prepare();
  // Begins a run: puts the hook in place, again if the system removed it,
  // and forgets which keys it saw.
  void Watch();
  // The modifiers down at a read made after Watch: those the hook saw no
  // event of since are taken as held as read. (Read by the caller: under
  // Wine the hook thread's own read may come from a copy up to 50 ms old.)
  void NoteHeldAtRead(const std::vector<VirtualKey>& down);
  // Ends the run's watch: the hook goes unless the catching needs it.
  void Stop();
  // Some of the user's events could not be put back into the input: what he
  // holds is unknown until the next run.
  void LoseTrackForThisRun();
  bool Watching() const;

  // The modifiers physically held; Unknown without a working hook.
  HeldModifiers Held();

  // Around each injected batch: the user's modifier key events that came
  // meanwhile, held back, in order. BeginBatch may come early (a hold from a
  // read to its batch); EndBatch is told how many of ours the system took.
  void BeginBatch();
  std::vector<KeyEvent> EndBatch(std::size_t taken);

  // Hook thread only: notes a key event of the user's and tells whether it
  // is held back; notes one of ours passing.
  enum class KeyFate { HeldBack, PassedOn };
  KeyFate OnUsersKey(VirtualKey key, bool down);
  void OnOurKey();
  void OnHookIn();

 private:
  // Whether every event of ours the system took has passed the hook, given
  // a moment to catch up.
  bool HookSawOurs();

  std::mutex lock_;
  std::uint32_t held_ = 0;  // guarded by lock_; one bit per entry of kSidedModifiers
  std::uint32_t seen_ = 0;  // guarded by lock_; keys the hook saw an event of in this run
  bool lostTrack_ = false;  // guarded by lock_; in this run
  bool inBatch_ = false;            // guarded by lock_
  std::vector<KeyEvent> heldBack_;  // guarded by lock_
  HookThread& hook_;
  bool watching_ = false;  // the run's; the shout thread's only
  std::atomic<std::uint64_t> oursSent_{0};  // taken by the system since the hook went in
  std::atomic<std::uint64_t> oursSeen_{0};  // passed the hook since it went in
  std::atomic<std::uint64_t> awaited_{UINT64_MAX};
  UniqueEvent caughtUp_;  // the hook saw the events of ours awaited
};

}  // namespace bv::platform::win32
