#pragma once
#include <vector>

#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/win32/modifier_tracker.h"

namespace bv::platform::win32 {

class Win32Keyboard final : public Keyboard {
 public:
  SendOutcome Send(std::string_view keys, bool wait) override;
  void BeginRun() override;
  void EndRun() override;

  // Whether the user's modifier keys are being watched (only while some of
  // them are let go by us).
  bool WatchingModifiers() const { return tracker_.Watching(); }

 private:
  int runs_ = 0;                      // runs begun and not ended
  std::vector<VirtualKey> released_;  // held modifiers let go in this run
  ModifierTracker tracker_;
};

}  // namespace bv::platform::win32
