#pragma once
// The main window's side of the tray icon: what a mouse event on the icon
// does, and the toggle shared with the menu's "显/隐窗口".

#include <cstdint>
#include <string>

#include "platform/tray.h"
#include "platform/ui.h"
#include "ui/companions.h"
#include "ui/sys_icon.h"

namespace bv::ui {

enum class TrayAction { None, Toggle, PopupMenu };

// Goes by the mouse message itself, so the icon answers at every display
// scale. A double-click toggles once: its first press toggled already.
TrayAction DecodeTrayMouse(std::uint32_t mouseMessage);

// Hidden: back to normal size, shown, with the focus. Shown (even
// minimized to the taskbar): hidden.
void ToggleWindow(platform::Window& window);

// The icon of one window, whose left button toggles the window and whose
// right button opens the window's tray menu at the pointer.
class MainTray final : public TrayIcon {
 public:
  MainTray(platform::Window& window, platform::Menu& trayMenu, platform::Tray& tray);

  bool Add(const std::u16string& tip) override { return sysIcon_.TrayAdd(window_.id(), tip); }
  void Remove() override { sysIcon_.TrayRemove(); }
  // The sound goes with the balloon, and without it where the icon is
  // missing: a player in a full-screen game sees no balloon.
  void ShowNotice(const std::u16string& title, const std::u16string& text) override {
    sysIcon_.TrayBalloon(title, text);
    tray_.PlayWarningSound();
  }

  const SysIcon& sysIcon() const { return sysIcon_; }

 private:
  void OnIconMouse(std::uint32_t mouseMessage);

  platform::Window& window_;
  platform::Menu& trayMenu_;
  platform::Tray& tray_;
  SysIcon sysIcon_;
};

}  // namespace bv::ui
