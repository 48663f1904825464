#include "ui/main_tray.h"

#include <algorithm>
#include <utility>

#include "texts/interface_texts.h"

namespace bv::ui {

void BringUp(platform::Window& window) {
  window.SetState(platform::WindowState::Normal);
  window.Show();
  window.Activate();
}

void ToggleWindow(platform::Window& window) {
  if (!window.Visible()) {
    BringUp(window);
    return;
  }
  window.Hide();
}

MainTray::MainTray(platform::Window& window, platform::Tray& tray, TrayMenuActions actions)
    : window_(window), tray_(tray), actions_(std::move(actions)), menu_(window.CreatePopupMenu()) {
  menu_->AddItem(std::u16string(texts::kShowHideCaption)).Chosen = [this] { ToggleWindow(window_); };
  gameOnlyItem_ = &menu_->AddItem(std::u16string(texts::kGameOnlyCaption));
  gameOnlyItem_->Chosen = [this] { platform::Raise(actions_.toggleGameOnly); };
  schemesMenu_ = &menu_->AddSubmenu(std::u16string(texts::kSwitchSchemeMenu));
  menu_->AddItem(std::u16string(texts::kSchemeKeysItem)).Chosen = [this] { platform::Raise(actions_.showSchemeKeys); };
  menu_->AddItem(std::u16string(texts::kExitItemCaption)).Chosen = [this] { platform::Raise(actions_.exit); };
}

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

// The first schemes, the one loaded marked; more than a screen holds go
// through the window.
void MainTray::ListSchemes(const std::vector<std::u16string>& names, int loaded) {
  schemesMenu_->Clear();
  const int count = static_cast<int>(names.size());
  for (int position = 0; position < std::min(count, kSchemesInTrayMenu); ++position) {
    platform::MenuItem& item = schemesMenu_->AddItem(names[static_cast<std::size_t>(position)]);
    item.SetRadio(true);
    item.SetChecked(position == loaded);
    item.Chosen = [this, position] { platform::Raise(actions_.switchToScheme, position); };
  }
  if (count > kSchemesInTrayMenu) {
    schemesMenu_->AddItem(std::u16string(texts::kMoreSchemes)).Chosen = [this] {
      platform::Raise(actions_.showAllSchemes);
    };
  }
}

// Goes by the mouse message itself, so the icon answers at every display
// scale. A double-click toggles once: its first press toggled already.
void MainTray::OnMouse(std::uint32_t mouseMessage) {
  switch (mouseMessage) {
    case platform::mouse_message::kLeftDown:
      ToggleWindow(window_);
      break;
    case platform::mouse_message::kRightDown:
      window_.PopupMenu(*menu_);
      break;
    default:
      break;
  }
}

}  // namespace bv::ui
