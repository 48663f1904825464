// The system-wide registration of the combination and its dispatch.
#include "hotkey/hotkey_control.h"
#include "texts/interface_texts.h"

namespace bv::hotkey {
namespace {

// How often a reported press looks whether its key is up again.
constexpr unsigned kReleasePollMilliseconds = 30;

}  // namespace

void HotkeyControl::StartRunMode() {
  textBoxMenuOff_.emplace(*textBox_);
  hotKey_.emplace(desktop_.hotkeys(), *this);
}

// 0, which registers nothing, in design mode or without the hidden window.
int HotkeyControl::HotKeyId() const { return hotKey_ ? hotKey_->Id() : 0; }

void HotkeyControl::SetHotKeyEnabled(bool enabled) {
  if (enabled == hotKeyEnabled_) return;
  if (!enabled) {
    ReleaseHotKey();
    StopCatching();
    hotKeyEnabled_ = false;
    standingBy_ = false;
    return;
  }
  if (TryEnable() != platform::HotKeyRegistration::Registered) TellConflict();
}

// Another program may hold the combination only for a while (a screenshot
// key, an overlay): it stays the player's, and the next try may get it.
platform::HotKeyRegistration HotkeyControl::TryEnable() {
  if (hotKeyEnabled_) return platform::HotKeyRegistration::Registered;
  const platform::HotKeyRegistration result = TryRegisterHotKey();
  hotKeyEnabled_ = result == platform::HotKeyRegistration::Registered;
  return result;
}

// Modal to the form: the form keeps this control alive until it is answered.
void HotkeyControl::TellConflict() {
  host_.ShowMessageBox(std::u16string(texts::kHotkeyConflict), std::u16string(texts::kErrorTitle),
                       platform::mb::kOk | platform::mb::kIconError);
}

// No auto-repeat: holding the combination is one press.
unsigned HotkeyControl::RegisteredModifiers() const {
  return static_cast<unsigned>(modKeyCode_) | platform::mod::kNoRepeat;
}

platform::HotKeyRegistration HotkeyControl::TryRegisterHotKey() {
  return desktop_.hotkeys().Register(HotKeyId(), RegisteredModifiers(), static_cast<std::uint32_t>(keyCode_));
}

void HotkeyControl::ReleaseHotKey() {
  desktop_.hotkeys().Unregister(HotKeyId());
  StopWaitingForRelease();
}

void HotkeyControl::RaiseEvents() { platform::Raise(on.HotKeyPressed); }

// Some systems ignore the no-repeat request and send a message for every
// auto-repeated key-down; a press counts once until its key is let go.
void HotkeyControl::HotKeyMessage() {
  quietPolls_ = 0;
  if (waitingForRelease_) return;
  waitingForRelease_ = true;
  keySeenDown_ = false;
  desktop_.hotkeys().StartTimer(HotKeyId(), kReleasePollMilliseconds);
  RaiseEvents();
}

// A key seen down and then up has been released. A key never seen down may
// still be held where the system reports it late (Wine shows it only from its
// first auto-repeat on): then only a pause longer than the repeat delay,
// without further messages, tells that it was let go.
void HotkeyControl::ReleaseCheck() {
  platform::HotKeys& hotkeys = desktop_.hotkeys();
  if (hotkeys.IsKeyDown(static_cast<std::uint32_t>(keyCode_))) {
    keySeenDown_ = true;
    quietPolls_ = 0;
    return;
  }
  ++quietPolls_;
  bool quietLongEnough = quietPolls_ * kReleasePollMilliseconds > hotkeys.RepeatDelayMilliseconds() + kReleasePollMilliseconds;
  if (keySeenDown_ || quietLongEnough) StopWaitingForRelease();
}

void HotkeyControl::StopWaitingForRelease() {
  if (!waitingForRelease_) return;
  waitingForRelease_ = false;
  desktop_.hotkeys().StopTimer(HotKeyId());
}

}  // namespace bv::hotkey
