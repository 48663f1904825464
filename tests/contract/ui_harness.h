#pragma once
// What the control and hotkey contract cases need of a backend beyond the
// core's interfaces: a user who presses keys, types, clicks and chooses, and
// another program that holds a hotkey. One implementation drives the fake
// desktop, one real windows under Wine.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/desktop.h"

namespace bv::contract {

class UiHarness {
 public:
  virtual ~UiHarness() = default;
  virtual platform::Desktop& desktop() = 0;
  // The user, on the control named. A key event carries the Shift, Ctrl and
  // Alt keys held at that moment.
  virtual void KeyDown(platform::Control& control, std::int16_t key) = 0;
  virtual void KeyUp(platform::Control& control, std::int16_t key) = 0;
  virtual void Type(platform::Control& control, char16_t character) = 0;
  virtual void Click(platform::Control& control) = 0;
  virtual void Choose(platform::ComboBox& box, int index) = 0;
  // Another program holds this combination until the harness goes.
  virtual void OtherProgramRegisters(unsigned modifiers, std::uint32_t key) = 0;
  // A hotkey message for the id posted to the hidden hotkey window, and the
  // message loop run until it is handled.
  virtual void DeliverHotKey(int id) = 0;
  // The user presses the combination and lets it go, wherever the focus is;
  // the message loop runs until handled() holds, or half a second at most.
  virtual void PressAndRelease(unsigned modifiers, std::uint32_t key, const std::function<bool()>& handled) = 0;
};

std::unique_ptr<UiHarness> MakeUiHarness();

}  // namespace bv::contract
