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
  schemeKeysDialog_ = std::make_unique<SchemeHotkeysDialog>(desktop_.ui());
  const hotkey::StoredProperties keyProperties = SlotHotkeyProperties();
  for (int key = 0; key < kSchemeKeys; ++key) {
    schemeHotkeys_[key] = std::make_unique<hotkey::HotkeyControl>(
        desktop_, schemeKeyRoutines_, schemeKeyHosts_[key], schemeKeysDialog_->window(),
        SchemeHotkeysDialog::KeyPlacement(key));
    schemeHotkeys_[key]->ReadProperties(keyProperties);
  }
}

// The list wraps around at both ends. With the game-only option a press
// outside the game switches nothing, as it would shout nothing.
void MainWindow::StepScheme(int step) {
  if (!gameOnlySchemeKeys_.PressTarget()) return;
  const int count = schemeList_->ItemCount();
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
  tray_->ShowConfirmation(std::u16string(texts::kSchemeOnTitle), schemeList_->Item(position));
}

void MainWindow::RefuseSwitch(std::u16string_view why) {
  tray_->ShowNotice(std::u16string(texts::kSchemeNotSwitchedTitle), std::u16string(why));
}

// Whatever changed the list or the scheme loaded: the tray's menu and tip follow.
void MainWindow::SchemesChanged() {
  tray_->ListSchemes(SchemeNames(), loadedScheme_);
  tray_->SetTip(TrayTip());
}

std::vector<std::u16string> MainWindow::SchemeNames() const {
  std::vector<std::u16string> names;
  for (int position = 0; position < schemeList_->ItemCount(); ++position) names.push_back(schemeList_->Item(position));
  return names;
}

// Also from the taskbar: the player asked to see the list.
void MainWindow::ShowWindowAtSchemes() {
  BringUp(*window_);
  schemeList_->SetFocus();
}

std::u16string MainWindow::SchemeTipLine() const {
  if (loadedScheme_ < 0 || loadedScheme_ >= schemeList_->ItemCount()) return u"";
  return std::u16string(texts::kTipSchemeLead) + schemeList_->Item(loadedScheme_);
}

}  // namespace bv::ui
