#pragma once
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/win32/modifier_tracker.h"

namespace bv::platform::win32 {

// Marks every key event we inject, so that hooks (ours and others') can tell
// them from the user's.
constexpr ULONG_PTR kInjectedTag = 0x42524C56;  // "BRLV"

class Win32Keyboard final : public Keyboard {
 public:
  SendOutcome Send(std::string_view keys, bool wait) override;

 private:
  ModifierTracker tracker_;
};

}  // namespace bv::platform::win32
