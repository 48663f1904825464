// Schemes switched without the window, perhaps over a full-screen game: the
// tray menu's "切换方案" and the two scheme hotkeys. A switch never asks (a
// box would come up over the game) and never throws typing away: while the
// boxes hold texts not saved it does not happen. Either way the player hears
// and sees it from the tray.
#include <algorithm>

#include "texts/interface_texts.h"
#include "ui/main_window.h"

namespace bv::ui {

// In the dialog opened from the tray menu, looking and loading as the slots'
// boxes do, their combinations in the program's section.
void MainWindow::CreateSchemeKeys() {
  schemeKeysDialog = std::make_unique<SchemeHotkeysDialog>(desktop_.ui());
  const hotkey::StoredProperties keyProperties = SlotHotkeyProperties();
  for (int key = 0; key < kSchemeKeys; ++key) {
    schemeHotkeys[key] = std::make_unique<hotkey::HotkeyControl>(
        desktop_, schemeKeyRoutines_, schemeKeyHosts_[key], *schemeKeysDialog->window,
        SchemeHotkeysDialog::KeyPlacement(key));
    schemeHotkeys[key]->ReadProperties(keyProperties);
  }
}

// The list wraps around at both ends. With the game-only option a press
// outside the game switches nothing, as it would shout nothing.
void MainWindow::StepScheme(int step) {
  if (!gameOnlySchemeKeys_.PressTarget()) return;
  const int count = schemeList->ItemCount();
  if (count == 0) return;
  const int from = std::max(loadedScheme_, 0);
  SwitchWithoutAsking(((from + step) % count + count) % count);
}

// The scheme already on is announced all the same: the player asked which
// one it is.
void MainWindow::SwitchWithoutAsking(int position) {
  if (unloaded_) return;
  if (openBoxes_ > 0) return RefuseSwitch(texts::kQuestionOpenNotSwitched);
  if (!saved_) return RefuseSwitch(texts::kUnsavedNotSwitched);
  if (position != loadedScheme_) SelectLoadedScheme(position);
  tray_->ShowConfirmation(std::u16string(texts::kSchemeOnTitle), schemeList->Item(position));
}

void MainWindow::RefuseSwitch(std::u16string_view why) {
  tray_->ShowNotice(std::u16string(texts::kSchemeNotSwitchedTitle), std::u16string(why));
}

// Whatever changed the list or the scheme loaded: the tray's menu and tip follow.
void MainWindow::SchemesChanged() {
  FillSchemeSwitchMenu();
  tray_->SetTip(TrayTip());
}

// The first schemes, the one loaded marked; more than a screen holds go
// through the window.
void MainWindow::FillSchemeSwitchMenu() {
  schemeSwitchMenu->Clear();
  const int count = schemeList->ItemCount();
  for (int position = 0; position < std::min(count, kSchemesInTrayMenu); ++position) {
    platform::MenuItem& item = schemeSwitchMenu->AddItem(schemeList->Item(position));
    item.SetRadio(true);
    item.SetChecked(position == loadedScheme_);
    item.Click = [this, position] { SwitchWithoutAsking(position); };
  }
  if (count > kSchemesInTrayMenu) {
    schemeSwitchMenu->AddItem(std::u16string(texts::kMoreSchemes)).Click = [this] { ShowWindowAtSchemes(); };
  }
}

void MainWindow::ShowWindowAtSchemes() {
  if (!window->Visible()) {
    window->SetState(platform::WindowState::Normal);
    window->Show();
  }
  window->Activate();
  schemeList->SetFocus();
}

std::u16string MainWindow::SchemeTipLine() const {
  if (loadedScheme_ < 0 || loadedScheme_ >= schemeList->ItemCount()) return u"";
  return std::u16string(texts::kTipSchemeLead) + schemeList->Item(loadedScheme_);
}

}  // namespace bv::ui
