#pragma once
// What a hotkey control holds for its whole run-mode life: an id of the
// program's hidden hotkey window, whose hotkey and timer messages reach the
// control, and a text box that shows no context menu. Each is undone when it
// goes.

#include "platform/hotkeys.h"
#include "platform/ui.h"

namespace bv::hotkey {

class HotkeyControl;

class HotKeyAttachment final : public platform::HotKeyTarget {
 public:
  HotKeyAttachment(platform::HotKeys& hotkeys, HotkeyControl& control);
  ~HotKeyAttachment() override;
  HotKeyAttachment(const HotKeyAttachment&) = delete;
  HotKeyAttachment& operator=(const HotKeyAttachment&) = delete;

  // 0 when the hidden window could not be made.
  int Id() const { return id_; }

  void OnHotKey() override;
  void OnTimer() override;
  void OnPressedElsewhere() override;
  void OnCaughtReleased() override;

 private:
  platform::HotKeys& hotkeys_;
  HotkeyControl& control_;
  int id_;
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
