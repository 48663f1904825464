#pragma once
#include "platform/hotkeys.h"

namespace bv::platform::win32 {

// Message-only windows of the dialog class, each subclassed to pass its
// WM_HOTKEY and WM_TIMER to its target.
class Win32HotKeys final : public HotKeys {
 public:
  WindowId CreateHiddenWindow() override;
  void DestroyHiddenWindow(WindowId window) override;
  void SetTarget(WindowId window, HotKeyTarget* target) override;
  HotKeyRegistration Register(WindowId window, int id, unsigned modifiers, std::uint32_t key) override;
  void Unregister(WindowId window, int id) override;
  void StartTimer(WindowId window, unsigned milliseconds) override;
  void StopTimer(WindowId window) override;
  bool IsKeyDown(std::uint32_t key) override;
  unsigned RepeatDelayMilliseconds() override;
};

}  // namespace bv::platform::win32
