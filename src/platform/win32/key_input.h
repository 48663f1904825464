#pragma once
#include <vector>

#include "platform/key_input.h"
#include "platform/win32/modifier_tracker.h"

namespace bv::platform::win32 {

// Puts the events in as one batch, each marked with tag for the low-level
// hooks; how many the system took.
std::size_t SendTaggedKeys(const std::vector<KeyEvent>& events, ULONG_PTR tag);

class Win32KeyInput final : public KeyInput {
 public:
  explicit Win32KeyInput(ModifierTracker& tracker) : tracker_(tracker) {}

  std::size_t Inject(const std::vector<KeyEvent>& events) override;
  bool IsDown(VirtualKey key) override;
  void HoldUsersModifiers() override { tracker_.BeginBatch(); }
  void PrepareToWatch() override { tracker_.Prepare(); }
  void WatchHeld() override { tracker_.Watch(); }
  void NoteHeldAtRead(const std::vector<VirtualKey>& down) override { tracker_.NoteHeldAtRead(down); }
  HeldModifiers HeldByUser() override { return tracker_.Held(); }
  void StopWatching() override { tracker_.Stop(); }
  bool WaitUntilTaken(WindowId window) override;

  // Whether the user's modifier keys are being watched.
  bool Watching() const { return tracker_.Watching(); }

 private:
  ModifierTracker& tracker_;
};

}  // namespace bv::platform::win32
