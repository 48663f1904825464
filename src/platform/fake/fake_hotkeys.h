#pragma once
// System-wide hotkeys in memory: one registration per combination across all
// windows (and other programs), messages delivered to the hidden window's
// target, and a user who presses, holds and releases keys.

#include <map>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "platform/hotkeys.h"

namespace bv::platform {

class FakeHotKeys final : public HotKeys {
 public:
  WindowId CreateHiddenWindow() override;
  void DestroyHiddenWindow(WindowId window) override;
  void SetTarget(WindowId window, HotKeyTarget* target) override;
  HotKeyRegistration Register(WindowId window, int id, unsigned modifiers, std::uint32_t key) override;
  void Unregister(WindowId window, int id) override;
  void StartTimer(WindowId window, unsigned milliseconds) override;
  void StopTimer(WindowId window) override;
  bool IsKeyDown(std::uint32_t key) override { return held_.count(key) != 0 && !hideKeyState_; }
  unsigned RepeatDelayMilliseconds() override { return 500; }

  // --- the simulated user and other programs ---
  void OtherProgramRegisters(unsigned modifiers, std::uint32_t key);
  void OtherProgramReleases(unsigned modifiers, std::uint32_t key);
  void FailNextWindow() { failNextWindow_ = true; }
  // Older systems (and Wine) send a message for every auto-repeated key-down,
  // even for registrations that asked for none.
  void SetRepeatsIgnoreNoRepeat(bool ignore) { repeatsIgnoreNoRepeat_ = ignore; }
  // Wine reports a key that fired a hotkey as up until its first auto-repeat.
  void SetKeyStateLagsBehindHotKey(bool lags) { keyStateLags_ = lags; }
  // Presses the combination and keeps the key down.
  void Press(unsigned modifiers, std::uint32_t key);
  // One auto-repeat of the key being held.
  void Repeat(unsigned modifiers, std::uint32_t key);
  void Release(std::uint32_t key) { held_.erase(key); }
  // Each running timer ticks once.
  void ElapseTimers();
  // Delivers a message as if posted to the window.
  void PostHotKeyMessage(WindowId window);

  // --- what happened ---
  bool WindowExists(WindowId window) const { return windows_.count(window) != 0; }
  bool HasTarget(WindowId window) const;
  bool IsRegistered(WindowId window, int id) const;
  std::size_t liveWindows() const { return windows_.size(); }
  // "create 36864", "target 36864 set", "register 36864 1 16386 112", "unregister 36864 1",
  // "timer 36864 on", "timer 36864 off", "target 36864 none", "destroy 36864".
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct HiddenWindow {
    HotKeyTarget* target = nullptr;
    bool timer = false;
  };
  struct Registration {
    WindowId window;
    int id;
    unsigned modifiers;
  };
  using Combination = std::pair<unsigned, std::uint32_t>;
  static constexpr WindowId kOtherProgram = ~WindowId{0};

  void Deliver(unsigned modifiers, std::uint32_t key, bool repeat);

  std::map<WindowId, HiddenWindow> windows_;
  std::map<Combination, Registration> registrations_;
  std::set<std::uint32_t> held_;
  WindowId nextId_ = 0x9000;
  bool failNextWindow_ = false;
  bool repeatsIgnoreNoRepeat_ = false;
  bool keyStateLags_ = false;
  bool hideKeyState_ = false;
  std::vector<std::string> calls_;
};

}  // namespace bv::platform
