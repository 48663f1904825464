#pragma once
#include <vector>

#include "platform/key_input.h"
#include "platform/win32/modifier_tracker.h"

namespace bv::platform::win32 {

class Win32KeyInput final : public KeyInput {
 public:
  std::size_t Inject(const std::vector<KeyEvent>& events) override;
  bool IsDown(VirtualKey key) override;
  void PrepareToWatch() override { tracker_.Start(); }
  void WatchHeld(const std::vector<VirtualKey>& heldNow) override { tracker_.Watch(heldNow); }
  HeldModifiers HeldByUser() override { return tracker_.Held(); }
  void StopWatching() override { tracker_.Stop(); }
  bool WaitUntilTaken(WindowId window) override;

  // Whether the user's modifier keys are being watched.
  bool Watching() const { return tracker_.Watching(); }

 private:
  ModifierTracker tracker_;
};

}  // namespace bv::platform::win32
