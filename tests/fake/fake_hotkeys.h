#pragma once
// System-wide hotkeys in memory: one registration per combination across the
// program's ids (and other programs), messages delivered to the id's target,
// and a user who presses, holds and releases keys.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "platform/hotkeys.h"

namespace bv::platform {

class FakeHotKeys final : public HotKeys {
 public:
  int Attach(HotKeyTarget& target) override;
  void Detach(int id) override;
  HotKeyRegistration Register(int id, unsigned modifiers, std::uint32_t key) override;
  void Unregister(int id) override;
  void Catch(int id, unsigned modifiers, std::uint32_t key, BelongsHere belongsHere) override;
  void StopCatching(int id) override;
  void RenewCatching() override;
  void StartTimer(int id, unsigned milliseconds) override;
  void StopTimer(int id) override;
  // A key whose press was caught is up: the system never saw it go down.
  bool IsKeyDown(std::uint32_t key) override {
    return held_.count(key) != 0 && !hideKeyState_ && key != caughtKey_;
  }
  unsigned RepeatDelayMilliseconds() override { return 500; }

  // Where a caught press reads the window in front.
  void ReadForegroundFrom(std::function<WindowId()> front) { front_ = std::move(front); }

  // --- the simulated user and other programs ---
  void OtherProgramRegisters(unsigned modifiers, std::uint32_t key);
  void OtherProgramReleases(unsigned modifiers, std::uint32_t key);
  // The system refuses the combination while window is in front, and only
  // then (it holds some keys for the game, PrintScreen and the like).
  void RefusedWhileInFront(WindowId window, unsigned modifiers, std::uint32_t key) {
    refusedWhileInFront_[{modifiers & mod::kCombination, key}] = window;
  }
  // The hidden window cannot be made: the next Attach, if it is the first, fails.
  void FailNextWindow() { failNextWindow_ = true; }
  // Older systems (and Wine) send a message for every auto-repeated key-down,
  // even for registrations that asked for none.
  void SetRepeatsIgnoreNoRepeat(bool ignore) { repeatsIgnoreNoRepeat_ = ignore; }
  // Wine reports a key that fired a hotkey as up until its first auto-repeat.
  void SetKeyStateLagsBehindHotKey(bool lags) { keyStateLags_ = lags; }
  // Windows removes the catching's hook (a hook slow to answer): presses
  // go on as if nothing were caught until the catching is renewed.
  void SystemRemovesCatching() { catchingRemoved_ = true; }
  // Presses the combination and keeps the key down. Where it went: taken as
  // a hotkey (registered, ours or another program's, or caught by us), or on
  // to the window in front as a key.
  enum class PressWent { AsHotKey, ToWindowInFront };
  PressWent Press(unsigned modifiers, std::uint32_t key);
  // A key-down of the program's own keys: the registrations take it as they
  // take the keyboard's (only a low-level hook can tell the two apart, and
  // ours lets ours pass, so catching plays no part).
  PressWent Injected(unsigned modifiers, std::uint32_t key);
  // One auto-repeat of the key being held.
  void Repeat(unsigned modifiers, std::uint32_t key);
  void Release(std::uint32_t key);
  // Each running timer ticks once.
  void ElapseTimers();
  // Delivers a message for the id as if posted to the window.
  void PostHotKeyMessage(int id);

  // --- what happened ---
  bool WindowExists() const { return window_; }
  bool HasTarget(int id) const { return targets_.count(id) != 0; }
  // Whether the combination is ours: a press reaches one of the program's ids.
  bool IsRegistered(unsigned modifiers, std::uint32_t key) const;
  std::size_t attached() const { return targets_.size(); }
  // "attach 1", "register 1 16386 112", "unregister 1", "timer 1 on",
  // "timer 1 off", "catch 1", "stop catching 1", "detach 1".
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct Registration {
    int id;  // kOtherProgram for another program's
    unsigned modifiers;
  };
  using Combination = std::pair<unsigned, std::uint32_t>;
  static constexpr int kOtherProgram = -1;

  struct Catching {
    Combination combination;
    BelongsHere belongsHere;
  };

  PressWent Deliver(unsigned modifiers, std::uint32_t key, bool repeat);
  PressWent ToRegistration(const Combination& pressed, bool repeat);

  bool window_ = false;  // the one hidden window, made at the first Attach
  std::map<int, HotKeyTarget*> targets_;
  std::set<int> timers_;
  std::map<Combination, Registration> registrations_;
  std::map<int, Catching> caught_;
  std::map<Combination, WindowId> refusedWhileInFront_;
  std::function<WindowId()> front_ = [] { return kNoWindow; };
  std::set<std::uint32_t> held_;
  // The key of the press caught last and its id, until it is let go or
  // another key is pressed (as the catching hook keeps it back).
  std::uint32_t caughtKey_ = 0;
  int caughtKeyId_ = 0;
  int nextId_ = 1;
  bool failNextWindow_ = false;
  bool repeatsIgnoreNoRepeat_ = false;
  bool keyStateLags_ = false;
  bool hideKeyState_ = false;
  bool catchingRemoved_ = false;
  std::vector<std::string> calls_;
};

}  // namespace bv::platform
