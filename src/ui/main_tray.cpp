#include "ui/main_tray.h"

namespace bv::ui {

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
    : window_(window), trayMenu_(trayMenu), tray_(tray) {}

// The icon listens before it shows, and keeps listening when the shell
// refused it: a notification area that appears or restarts later announces
// itself, and the icon is shown then. Without it a window hidden to the tray
// could never be brought back.
void MainTray::Add(const std::u16string& tip) {
  tip_ = tip;
  platform::TrayEvents events;
  events.Mouse = [this](std::uint32_t mouseMessage) { OnMouse(mouseMessage); };
  events.Recreated = [this] { icon_->Show(tip_); };
  icon_ = tray_.CreateIcon(window_.id(), std::move(events));
  icon_->Show(tip_);
}

void MainTray::SetTip(const std::u16string& tip) {
  tip_ = tip;
  if (icon_) icon_->SetTip(tip_);
}

void MainTray::ShowNotice(const std::u16string& title, const std::u16string& text) {
  if (icon_) icon_->ShowBalloon(title, text);
  tray_.PlayWarningSound();
}

void MainTray::ShowConfirmation(const std::u16string& title, const std::u16string& text) {
  if (icon_) icon_->ShowInfoBalloon(title, text);
  tray_.PlayConfirmationSound();
}

// Goes by the mouse message itself, so the icon answers at every display
// scale. A double-click toggles once: its first press toggled already.
void MainTray::OnMouse(std::uint32_t mouseMessage) {
  switch (mouseMessage) {
    case platform::mouse_message::kLeftDown:
      ToggleWindow(window_);
      break;
    case platform::mouse_message::kRightDown:
      window_.PopupMenu(trayMenu_);
      break;
    default:
      break;
  }
}

}  // namespace bv::ui
