#pragma once
// What a hotkey control holds on its windows for its whole run-mode life:
// the hidden window's hotkey and timer messages reach the control, and its
// text box shows no context menu. Each binding is undone when it goes.

#include "platform/hotkeys.h"
#include "platform/ui.h"

namespace bv::hotkey {

class HotkeyControl;

class HotKeyWindowBinding final : public platform::HotKeyTarget {
 public:
  HotKeyWindowBinding(platform::HotKeys& hotkeys, platform::WindowId window, HotkeyControl& control);
  ~HotKeyWindowBinding() override;
  HotKeyWindowBinding(const HotKeyWindowBinding&) = delete;
  HotKeyWindowBinding& operator=(const HotKeyWindowBinding&) = delete;

  void OnHotKey() override;
  void OnTimer() override;

 private:
  platform::HotKeys& hotkeys_;
  platform::WindowId window_;
  HotkeyControl& control_;
};

class TextBoxMenuOff {
 public:
  explicit TextBoxMenuOff(platform::TextBox& box) : box_(box) { box_.SetContextMenuAllowed(false); }
  ~TextBoxMenuOff() { box_.SetContextMenuAllowed(true); }
  TextBoxMenuOff(const TextBoxMenuOff&) = delete;
  TextBoxMenuOff& operator=(const TextBoxMenuOff&) = delete;

 private:
  platform::TextBox& box_;
};

}  // namespace bv::hotkey
