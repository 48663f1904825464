#pragma once
// The main window's icon in the notification area: its left button shows or
// hides the window, its right button opens the window's tray menu at the
// pointer, and notices come from it as balloons with the warning sound.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tray.h"
#include "platform/ui.h"
#include "ui/companions.h"

namespace bv::ui {

// Hidden: back to normal size, shown, with the focus. Shown (even
// minimized to the taskbar): hidden.
void ToggleWindow(platform::Window& window);

class MainTray final : public TrayIcon {
 public:
  MainTray(platform::Window& window, platform::Menu& trayMenu, platform::Tray& tray);

  void Add(const std::u16string& tip) override;
  void Remove() override { icon_.reset(); }
  // The sound goes with the balloon, and without it where the icon is
  // missing: a player in a full-screen game sees no balloon.
  void ShowNotice(const std::u16string& title, const std::u16string& text) override;
  // An information balloon with the program's confirmation sound, also
  // heard where the balloon is not seen.
  void ShowConfirmation(const std::u16string& title, const std::u16string& text) override;
  // Also the tip of an icon shown again later.
  void SetTip(const std::u16string& tip) override;

 private:
  void OnMouse(std::uint32_t mouseMessage);

  platform::Window& window_;
  platform::Menu& trayMenu_;
  platform::Tray& tray_;
  std::u16string tip_;
  // From Add to Remove.
  std::unique_ptr<platform::NotifyIcon> icon_;
};

}  // namespace bv::ui
