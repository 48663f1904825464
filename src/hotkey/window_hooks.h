#pragma once
// The hooks a hotkey control keeps on its windows for its whole run-mode life:
// the hidden window's messages reach the control, and its text box shows no
// context menu. Each hook is undone when its owner goes.

#include "platform/hotkeys.h"
#include "platform/ui.h"

namespace bv::hotkey {

class HotkeyControl;

class HotKeyWindowHook final : public platform::HotKeyTarget {
 public:
  HotKeyWindowHook(platform::HotKeys& hotkeys, platform::WindowId window, HotkeyControl& control);
  ~HotKeyWindowHook() override;
  HotKeyWindowHook(const HotKeyWindowHook&) = delete;
  HotKeyWindowHook& operator=(const HotKeyWindowHook&) = delete;

  void OnHotKey() override;
  void OnTimer() override;

 private:
  platform::HotKeys& hotkeys_;
  platform::WindowId window_;
  HotkeyControl& control_;
};

class TextBoxHook {
 public:
  explicit TextBoxHook(platform::TextBox& box) : box_(box) { box_.SetContextMenuAllowed(false); }
  ~TextBoxHook() { box_.SetContextMenuAllowed(true); }
  TextBoxHook(const TextBoxHook&) = delete;
  TextBoxHook& operator=(const TextBoxHook&) = delete;

 private:
  platform::TextBox& box_;
};

}  // namespace bv::hotkey
