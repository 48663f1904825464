// The in-game shouting switch: on, it registers every assigned slot's
// hotkey and the scheme hotkeys and locks the hotkey controls. Its context
// menu, and the tray menu, hold where the hotkeys shout: in every program,
// or only while the game's window is in the foreground, kept in bvset.ini.
#include "texts/interface_texts.h"
#include "ui/main_window.h"

namespace bv::ui {

using settings::ShoutScope;

// A slot whose combination another program holds stays unregistered while
// the others shout; it keeps its combination, shown and stored, and the next
// switch-on tries it again. One message tells of every refused slot and
// scheme key, after the switch has settled.
void MainWindow::SetShouting(bool on) {
  shoutingSwitch_->SetCheckedQuietly(on);
  hotkey::HotkeyControl* firstRefused = nullptr;
  const std::vector<hotkey::HotkeyControl*> keys = EveryHotkey();
  for (hotkey::HotkeyControl* key : keys) {
    if (!on) {
      key->SetHotKeyEnabled(false);
    } else if (key->HasCombination() && key->TryEnable() != platform::HotKeyRegistration::Registered && !firstRefused) {
      firstRefused = key;
    }
  }
  shoutingSwitch_->SetText(std::u16string(on ? texts::kSwitchOn : texts::kSwitchOff));
  if (on) {
    shoutEngine_.Prepare();
  } else {
    shoutEngine_.Rest();
  }
  for (hotkey::HotkeyControl* key : keys) key->SetEnabled(!on);
  FollowGameWhileOn(on);
  if (firstRefused) firstRefused->TellConflict();
}

// The switch's own menu holds the one option; the tray menu has it too.
void MainWindow::CreateSwitchMenu() {
  switchMenu_ = window_->CreatePopupMenu();
  switchGameOnlyItem_ = &switchMenu_->AddItem(std::u16string(texts::kGameOnlyCaption));
  switchGameOnlyItem_->Chosen = [this] { ToggleShoutScope(); };
  shoutingSwitch_->on.ContextMenu = [this] { window_->PopupMenu(*switchMenu_); };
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
  if (!shoutingSwitch_->Checked()) return;
  if (next == ShoutScope::GameOnly) {
    FollowGameWhileOn(true);
    return;
  }
  SetShouting(false);
  SetShouting(true);
}

void MainWindow::ApplyShoutScope(ShoutScope scope) {
  scope_ = scope;
  tray_->ShowGameOnly(scope == ShoutScope::GameOnly);
  switchGameOnlyItem_->SetChecked(scope == ShoutScope::GameOnly);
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
