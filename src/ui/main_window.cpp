// The main window: its controls, start-up, exit, close guard and unload.
#include "ui/main_window.h"

#include <cstddef>
#include <utility>

#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"

namespace bv::ui {
namespace {

using platform::Placement;
namespace mb = platform::mb;

// One host for each slot's hotkey control, named after its slot (from 1).
template <std::size_t... slotIndex>
std::array<SlotHost, sizeof...(slotIndex)> SlotHostsOf(MainWindow& window, std::index_sequence<slotIndex...>) {
  return {SlotHost(window, settings::SlotHotkeyName(static_cast<int>(slotIndex) + 1))...};
}

template <typename Control>
void Paint(Control& control, platform::Color back, platform::Color fore) {
  control.SetBackColor(back);
  control.SetForeColor(fore);
}

}  // namespace

hotkey::StoredProperties SlotHotkeyProperties() {
  hotkey::StoredProperties set;
  set.entries["BackColor"] = platform::Color{layout::kWhite};
  set.entries["ForeColor"] = platform::Color{layout::kSlotHotkeyText};
  set.entries["Font"] = layout::kSlotHotkeyFont;
  set.entries["INIFileName"] = std::u16string(settings::kIniFileName);
  return set;
}

platform::Font SlotHost::AmbientFont() const { return layout::kWindowFont; }

platform::MessageBoxAnswer SlotHost::ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                                    unsigned flags) {
  return form_.ShowMessageBox(text, title, flags);
}

MainWindow::MainWindow(platform::Desktop& desktop, NavigationGuard& guard, CommandReference& commandReference)
    : desktop_(desktop),
      schemeSettings_(desktop.files(), desktop.text()),
      hotkeySettings_(desktop.files(), desktop.text()),
      slotHosts_(SlotHostsOf(*this, std::make_index_sequence<kSlots>())),
      schemeKeyRoutines_(hotkeySettings_, std::u16string(settings::kProgramSection)),
      schemeKeyHosts_{SlotHost(*this, std::u16string(settings::kPreviousSchemeKeyName)),
                      SlotHost(*this, std::u16string(settings::kNextSchemeKeyName))},
      commandReference_(commandReference),
      scopeSetting_(desktop.files(), desktop.text()),
      gameOnly_(desktop.foreground(), desktop.hotkeys(), slotHotkeys_, {texts::kTakenTitle, texts::kTakenText},
                [this](const std::u16string& title, const std::u16string& text) { tray_->ShowNotice(title, text); }),
      // A system that reports no foreground is told once, by the slots'.
      gameOnlySchemeKeys_(desktop.foreground(), desktop.hotkeys(), schemeHotkeys_,
                          {texts::kSchemeKeyTakenTitle, texts::kSchemeKeyTakenText},
                          [this](const std::u16string& title, const std::u16string& text) {
                            if (title != texts::kCannotFollowTitle) tray_->ShowNotice(title, text);
                          }),
      shoutNotices_(desktop.clock(),
                    [this](const shout::Notice& notice) { tray_->ShowNotice(notice.title, notice.text); }),
      shoutEngine_(desktop, [this](shout::ShoutResult result) { shoutNotices_.Tell(result); }) {
  {
    auto oneRead = hotkeySettings_.Batch(settings::kIniFileName);  // the hotkey controls load their combinations
    CreateControls();
    CreateSchemeKeys();
  }
  TrayMenuActions trayActions;
  trayActions.toggleGameOnly = [this] { ToggleShoutScope(); };
  trayActions.switchToScheme = [this](int position) { SwitchWithoutAsking(position); };
  trayActions.showAllSchemes = [this] { ShowWindowAtSchemes(); };
  trayActions.showSchemeKeys = [this] { schemeKeysDialog_->Show(); };
  trayActions.exit = [this] { Exit(); };
  tray_ = std::make_unique<MainTray>(*window_, desktop.tray(), std::move(trayActions));
  banner_ = std::make_unique<ProductBanner>(desktop.webBrowsers(), *bannerPanel_, guard);
  CreateSchemeMenu();
  CreateSwitchMenu();
  WireEvents();
}

// The controls go before the window; each hotkey control lets go of its
// hidden window while its text box still exists.
MainWindow::~MainWindow() {
  for (auto& key : slotHotkeys_) key.reset();
  for (auto& key : schemeHotkeys_) key.reset();
}

// Creation order is the tab order: focusHolder, texts 8 .. 2, shoutingSwitch,
// hotkey 1, text 1, hotkeys 2 .. 8, schemeList, saveButton, exitButton,
// toTrayButton, commandsButton. Controls that take no focus come where
// they are drawn best.
void MainWindow::CreateControls() {
  platform::WindowOptions options;
  options.caption = std::u16string(texts::kCaption);
  options.clientWidth = layout::kClientWidth;
  options.clientHeight = layout::kClientHeight;
  options.backColor = layout::kWindowBack;
  options.centred = true;
  window_ = desktop_.ui().CreateTopWindow(options);

  bannerPanel_ = window_->AddPanel(layout::kBannerPanel);
  Paint(*bannerPanel_, layout::kWhite, platform::kSysWindowText);
  focusHolder_ = window_->AddTextBox(layout::kFocusHolder, {});
  contentPanel_ = window_->AddPanel(layout::kContentPanel);
  Paint(*contentPanel_, layout::kWhite, platform::kSysWindowText);

  platform::Panel& area = *contentPanel_;
  frameLeft_ = area.AddLine(layout::kFrameLeft, {layout::kFrameLine, layout::kFrameLineWidth});
  frameTop_ = area.AddLine(layout::kFrameTop, {layout::kFrameLine, layout::kFrameLineWidth});
  frameBottom_ = area.AddLine(layout::kFrameBottom, {layout::kFrameLine, layout::kFrameLineWidth});
  frameRight_ = area.AddLine(layout::kFrameRight, {layout::kFrameLine, layout::kFrameLineWidth});
  multiLineHint_ = area.AddLabel(layout::kMultiLineHint, std::u16string(texts::kMultiLineHintText), platform::Alignment::Left);
  allPlayersHint_ = area.AddLabel(layout::kAllPlayersHint, std::u16string(texts::kAllPlayersHintText), platform::Alignment::Left);
  hotkeyColumnLabel_ = area.AddLabel(layout::kHotkeyColumnLabel, std::u16string(texts::kHotkeyColumnCaption), platform::Alignment::Left);
  textColumnLabel_ = area.AddLabel(layout::kTextColumnLabel, std::u16string(texts::kTextColumnCaption), platform::Alignment::Left);
  communityLink_ = area.AddLabel(layout::kCommunityLink, std::u16string(texts::kCommunityLinkCaption), platform::Alignment::Center);
  Paint(*multiLineHint_, layout::kWhite, layout::kHintText);
  Paint(*allPlayersHint_, layout::kWhite, layout::kHintText);
  Paint(*hotkeyColumnLabel_, layout::kWhite, platform::kSysWindowText);
  Paint(*textColumnLabel_, layout::kWhite, platform::kSysWindowText);
  Paint(*communityLink_, layout::kWhite, layout::kHintText);
  communityLink_->SetMousePointer(platform::MousePointer::Hand);

  CreateSlots();

  schemeList_ = area.AddComboBox(layout::kSchemeList);
  Paint(*schemeList_, layout::kSchemeListBack, layout::kWhite);
  saveButton_ = area.AddButton(layout::kSaveButton, std::u16string(texts::kSaveAs));

  exitButton_ = window_->AddButton(layout::kExitButton, std::u16string(texts::kExitButtonCaption));
  toTrayButton_ = window_->AddButton(layout::kToTrayButton, std::u16string(texts::kToTrayButtonCaption));
  commandsButton_ = window_->AddButton(layout::kCommandsButton, std::u16string(texts::kCommandsButtonCaption));
}

void MainWindow::CreateSlots() {
  platform::Panel& area = *contentPanel_;
  for (int k = kSlots; k >= 2; --k) slotTexts_[k - 1] = area.AddTextBox(layout::SlotText(k), {});

  shoutingSwitch_ = area.AddCheckBox(layout::kShoutingSwitch, std::u16string(texts::kSwitchOff));
  Paint(*shoutingSwitch_, layout::kWhite, layout::kRed);
  shoutingSwitch_->SetFont(layout::kSwitchFont);
  shoutingSwitch_->SetMousePointer(platform::MousePointer::Hand);
  shoutingSwitch_->SetToolTipText(std::u16string(texts::kSwitchTip));

  const hotkey::StoredProperties keyProperties = SlotHotkeyProperties();
  for (int k = 1; k <= kSlots; ++k) {
    slotHotkeys_[k - 1] = std::make_unique<hotkey::HotkeyControl>(desktop_, hotkeySettings_, slotHosts_[k - 1], area,
                                                  layout::SlotHotkey(k));
    slotHotkeys_[k - 1]->ReadProperties(keyProperties);
    if (k == 1) slotTexts_[0] = area.AddTextBox(layout::SlotText(1), {});
  }
}

void MainWindow::WireEvents() {
  window_->on.QueryUnload = [this](bool& cancel) { AskBeforeClose(cancel); };
  window_->on.Unload = [this] { OnUnload(); };
  window_->on.QueryEndSession = [this](bool& cancel) { AskBeforeEndOfSession(cancel); };
  window_->on.EndSession = [this](bool ending) { EndOfSession(ending); };
  exitButton_->on.Clicked = [this] { Exit(); };
  toTrayButton_->on.Clicked = [this] { window_->Hide(); };
  commandsButton_->on.Clicked = [this] { commandReference_.Show(); };
  communityLink_->on.Clicked = [this] { OpenHomePage(desktop_.shell()); };
  for (int k = 1; k <= kSlots; ++k) {
    slotHotkeys_[k - 1]->on.HotKeyPressed = [this, k] { HotKeyPressed(k); };
    slotHotkeys_[k - 1]->on.CombinationChanged = [this] { TellIfNotStored(StoreHotkeys()); };
    slotTexts_[k - 1]->on.TextChanged = [this] { MarkTextsUnsaved(); };
  }
  for (int key = 0; key < kSchemeKeys; ++key) {
    schemeHotkeys_[key]->on.HotKeyPressed = [this, key] { StepScheme(key == 0 ? -1 : 1); };
    schemeHotkeys_[key]->on.CombinationChanged = [this] { TellIfNotStored(StoreSchemeKeys()); };
  }
  schemeList_->on.SelectionChanged = [this] { SchemeSelected(); };
  schemeList_->on.ContextMenu = [this] { ShowSchemeMenu(); };
  saveButton_->on.Clicked = [this] { SaveTexts(); };
  shoutingSwitch_->on.Toggled = [this](bool checked) { SetShouting(checked); };
}

// --- start-up ----------------------------------------------------------------

// What the player cannot see until the window is up, the tray icon and the
// banner's page, waits for the window's first paint. Each is one task, so a
// click in between is answered, and a window closed by then skips them. A
// refused icon or a banner without a page leaves the rest of the window as
// it is: the tray adds the icon when a notification area announces itself.
void MainWindow::Load() {
  ApplyShoutScope(scopeSetting_.Read());
  window_->Post([this] {
    if (!unloaded_) tray_->Add(TrayTip());
  });
  LayFrameLines();
  FillSchemeList();
  saved_ = true;
  window_->Post([this] {
    if (!unloaded_) TellIfFileTooLarge();
  });
  window_->Post([this] {
    if (!unloaded_) banner_->NavigateToProductPage();
  });
}

// The frame follows the content panel's edges as they are at the load. The
// left and right lines keep the top they were created with.
void MainWindow::LayFrameLines() {
  const platform::Dip w = contentPanel_->InnerWidth(), h = contentPanel_->InnerHeight();
  const platform::Dip inset = layout::kFrameInset;
  frameLeft_->SetEnds({inset, layout::kFrameLeft.y1, inset, h});
  frameTop_->SetEnds({0, inset, w, inset});
  frameBottom_->SetEnds({layout::kFrameBottom.x1, h - inset, w, h - inset});
  frameRight_->SetEnds({w - inset, layout::kFrameRight.y1, w - inset, h});
}

// The program runs on its defaults and every save fails: the player learns
// why once, over the window, and the file stays as it is.
static_assert(settings::kMaxProfileFileSize == 16 * 1024 * 1024, "the message names the limit");

void MainWindow::TellIfFileTooLarge() {
  if (schemeSettings_.FileCondition() != settings::ProfileCondition::TooLarge) return;
  ShowMessageBox(std::u16string(texts::kFileTooLarge), std::u16string(texts::kErrorTitle), mb::kOk | mb::kIconExclamation);
}

void MainWindow::Show() {
  window_->Show();
  focusHolder_->SetFocus();
}

// --- exit and shutdown -------------------------------------------------------

void MainWindow::Exit() {
  if (unloaded_ || openBoxes_ > 0) return;  // refused like any close, as a whole
  commandReference_.Unload();
  window_->Close();
}

platform::MessageBoxAnswer MainWindow::ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                                      unsigned flags) {
  ++openBoxes_;
  platform::MessageBoxAnswer answer = desktop_.messageBoxes().Show(window_->id(), text, title, flags);
  --openBoxes_;
  return answer;
}

// The close guard's question: No keeps them. Going on discards the texts
// that were not saved; the guard offers no save.
bool MainWindow::KeepsUnsavedTexts() {
  return ShowMessageBox(std::u16string(texts::kCloseQuestion), std::u16string(texts::kCloseTitle),
                        mb::kYesNo | mb::kIconQuestion | mb::kDefButton2) == platform::MessageBoxAnswer::No;
}

// A close asked for while a question is open, this one included, is refused.
void MainWindow::AskBeforeClose(bool& cancel) {
  if (unloaded_ || openBoxes_ > 0) {
    cancel = true;
    return;
  }
  if (saved_) return;
  cancel = KeepsUnsavedTexts();
}

// The close guard's question; the system names the reason beside the program
// while it is open, and after No while the session end waits.
void MainWindow::AskBeforeEndOfSession(bool& cancel) {
  if (unloaded_) return;
  if (!saved_) window_->SetSessionEndBlockReason(std::u16string(texts::kUnsavedTextsReason));
  if (openBoxes_ > 0) {  // answered first, whatever it asks
    cancel = true;
    return;
  }
  if (saved_) return;
  cancel = KeepsUnsavedTexts();
  if (!cancel) window_->SetSessionEndBlockReason(u"");
}

// The process is ended right after this: the unload runs now. With a box
// still open (the session ends without waiting for it) only the stores run:
// the box's caller still works on the controls.
void MainWindow::EndOfSession(bool ending) {
  window_->SetSessionEndBlockReason(u"");
  if (!ending || unloaded_) return;
  if (openBoxes_ > 0) {
    StoreAtExit();
    return;
  }
  OnUnload();
  window_->Hide();
}

// The texts and the switch are not stored: only each slot's combination.
// The hotkey controls end with the window, not with the program: a command
// reference window left open keeps the program running, and a hotkey still
// registered then would go on typing texts from a window that is gone.
void MainWindow::OnUnload() {
  if (unloaded_) return;
  StoreAtExit();
  gameOnly_.Stop();
  gameOnlySchemeKeys_.Stop();
  for (auto& key : slotHotkeys_) key.reset();
  for (auto& key : schemeHotkeys_) key.reset();
  schemeKeysDialog_->Hide();
  platform::Raise(Unloaded);
}

void MainWindow::StoreAtExit() {
  unloaded_ = true;
  tray_->Remove();
  StoreHotkeys();
}

// --- the slots' hotkeys ------------------------------------------------------

// When one changes, not only at exit: a program ended without its unload (a
// shutdown that does not wait, a kill) keeps every combination the player
// assigned. All eight go, in slot order, as the unload writes them.
platform::WriteOutcome MainWindow::StoreHotkeys() {
  auto oneWrite = hotkeySettings_.Batch();  // the eight combinations reach the disk together
  for (auto& key : slotHotkeys_) key->SaveSettings();
  return oneWrite.Commit();
}

// Only when the player changes one: a file whose player never set them
// stays without them.
platform::WriteOutcome MainWindow::StoreSchemeKeys() {
  auto oneWrite = hotkeySettings_.Batch();
  for (auto& key : schemeHotkeys_) key->SaveSettings();
  return oneWrite.Commit();
}

// Told when the player sets a combination, once until one is stored again:
// the store at exit, which the player would not see, tells nothing.
void MainWindow::TellIfNotStored(platform::WriteOutcome stored) {
  if (stored == platform::WriteOutcome::Written) {
    hotkeyStoreFailureTold_ = false;
    return;
  }
  if (std::exchange(hotkeyStoreFailureTold_, true)) return;
  ShowMessageBox(std::u16string(texts::kHotkeyNotStored), std::u16string(texts::kErrorTitle),
                 platform::mb::kOk | platform::mb::kIconError);
}

// The slots' in order, then the scheme keys'; none once the window unloaded.
std::vector<hotkey::HotkeyControl*> MainWindow::EveryHotkey() const {
  std::vector<hotkey::HotkeyControl*> keys;
  for (const auto& key : slotHotkeys_) {
    if (key) keys.push_back(key.get());
  }
  for (const auto& key : schemeHotkeys_) {
    if (key) keys.push_back(key.get());
  }
  return keys;
}

// Whatever the box holds now, saved or not, aimed at the window in the
// foreground now; shouted on the shout thread after those still running. In
// the game-only mode, a press outside the game is not a shout.
void MainWindow::HotKeyPressed(int slot) {
  const std::optional<platform::WindowId> target = gameOnly_.PressTarget();
  if (!target) return;
  shoutEngine_.Submit(slotTexts_[slot - 1]->Text(), *target);
}

}  // namespace bv::ui
