// Where the slots' hotkeys shout: in every program, or only while the game's
// window is in the foreground. One check item, in the tray menu and in the
// shouting switch's own menu, kept in bvset.ini.
#include "ui/main_window.h"
#include "texts/interface_texts.h"

namespace bv::ui {

using settings::ShoutScope;

void MainWindow::WireShoutScope() {
  switchMenu = window->CreatePopupMenu();
  switchGameOnlyItem = &switchMenu->AddItem(std::u16string(texts::kGameOnlyCaption));
  gameOnlyItem->Click = [this] { ToggleShoutScope(); };
  switchGameOnlyItem->Click = [this] { ToggleShoutScope(); };
  shoutingSwitch->on.ContextMenu = [this] { window->PopupMenu(*switchMenu); };
}

// Stored first, so that a failed write is told while the new mode already
// holds for this run. While shouting is on, leaving the game-only mode goes
// through the switch again: every combination is tried at once and a
// refused one reported, as at any switch-on.
void MainWindow::ToggleShoutScope() {
  const ShoutScope next = scope_ == ShoutScope::GameOnly ? ShoutScope::Everywhere : ShoutScope::GameOnly;
  const platform::WriteOutcome stored = scopeSetting_.Write(next);
  ApplyShoutScope(next);
  if (stored != platform::WriteOutcome::Written) {
    ShowMessageBox(std::u16string(texts::kScopeNotStored), std::u16string(texts::kErrorTitle),
                   platform::mb::kOk | platform::mb::kIconError);
  }
  if (!shoutingSwitch->Checked()) return;
  if (next == ShoutScope::GameOnly) {
    FollowGameWhileOn(true);
    return;
  }
  SetShouting(false);
  SetShouting(true);
}

void MainWindow::ApplyShoutScope(ShoutScope scope) {
  scope_ = scope;
  gameOnlyItem->SetChecked(scope == ShoutScope::GameOnly);
  switchGameOnlyItem->SetChecked(scope == ShoutScope::GameOnly);
  tray_->SetTip(TrayTip());
}

void MainWindow::FollowGameWhileOn(bool on) {
  if (on && scope_ == ShoutScope::GameOnly) {
    gameOnly_.Start();
    gameOnlySchemeKeys_.Start();
  } else {
    gameOnly_.Stop();
    gameOnlySchemeKeys_.Stop();
  }
}

std::u16string MainWindow::TrayTip() const {
  return std::u16string(texts::kNameAndVersion) +
         std::u16string(scope_ == ShoutScope::GameOnly ? texts::kTipGameOnly : texts::kTipEverywhere) +
         SchemeTipLine();
}

}  // namespace bv::ui
