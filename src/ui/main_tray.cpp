#include "ui/main_tray.h"

namespace bv::ui {

TrayAction DecodeTrayMouse(std::uint32_t mouseMessage) {
  switch (mouseMessage) {
    case platform::mouse_message::kLeftDown:
      return TrayAction::Toggle;
    case platform::mouse_message::kRightDown:
      return TrayAction::PopupMenu;
    default:
      return TrayAction::None;
  }
}

void ToggleWindow(platform::Window& window) {
  if (!window.Visible()) {
    window.SetState(platform::WindowState::Normal);
    window.Show();
    window.Activate();
    return;
  }
  window.Hide();
}

MainTray::MainTray(platform::Window& window, platform::Menu& trayMenu, platform::Tray& tray)
    : window_(window), trayMenu_(trayMenu), tray_(tray), sysIcon_(tray, [this](std::uint32_t mouseMessage) { OnIconMouse(mouseMessage); }) {}

void MainTray::OnIconMouse(std::uint32_t mouseMessage) {
  switch (DecodeTrayMouse(mouseMessage)) {
    case TrayAction::Toggle:
      ToggleWindow(window_);
      break;
    case TrayAction::PopupMenu:
      window_.PopupMenu(trayMenu_);
      break;
    case TrayAction::None:
      break;
  }
}

}  // namespace bv::ui
