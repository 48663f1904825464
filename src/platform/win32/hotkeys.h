#pragma once
#include <map>
#include <memory>

#include "platform/hotkeys.h"

namespace bv::platform::win32 {

// Message-only windows of the dialog class, each hooked to pass its
// WM_HOTKEY and WM_TIMER to its target.
class Win32HotKeys final : public HotKeys {
 public:
  Win32HotKeys();
  ~Win32HotKeys() override;
  Win32HotKeys(const Win32HotKeys&) = delete;
  Win32HotKeys& operator=(const Win32HotKeys&) = delete;

  WindowId CreateHiddenWindow() override;
  void DestroyHiddenWindow(WindowId window) override;
  void SetTarget(WindowId window, HotKeyTarget* target) override;
  HotKeyRegistration Register(WindowId window, int id, unsigned modifiers, std::uint32_t key) override;
  void Unregister(WindowId window, int id) override;
  void StartTimer(WindowId window, unsigned milliseconds) override;
  void StopTimer(WindowId window) override;
  bool IsKeyDown(std::uint32_t key) override;
  unsigned RepeatDelayMilliseconds() override;

 private:
  class Route;
  std::map<WindowId, std::unique_ptr<Route>> routes_;  // the windows with a target
};

}  // namespace bv::platform::win32
