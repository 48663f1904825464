#pragma once
// The program's main window. The slots (a hotkey control beside a text
// box), the scheme list with its save button, the in-game shouting switch,
// the banner, hint lines and the command buttons; its tray icon and menu.
//
// Life: construct, Load(), Show(). The load leaves the tray icon and the
// banner's page to the message loop's first turn, after the window's first
// paint. The window then lives on its own events until a close that is not
// cancelled runs the unload and raises Unloaded.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hotkey/hotkey_control.h"
#include "hotkey/section_routines.h"
#include "platform/desktop.h"
#include "settings/hotkey_settings.h"
#include "settings/scheme_settings.h"
#include "settings/shout_scope_setting.h"
#include "shout/shout_engine.h"
#include "shout/shout_notices.h"
#include "ui/built_in_pages.h"
#include "ui/command_reference.h"
#include "ui/game_only_hotkeys.h"
#include "ui/main_tray.h"
#include "ui/product_banner.h"
#include "ui/scheme_hotkeys_dialog.h"
#include "ui/slots.h"

namespace bv::ui {

class MainWindow;
namespace test {
struct MainWindowParts;
}

// The stored property set the window keeps for each hotkey control.
hotkey::StoredProperties SlotHotkeyProperties();

// How the window hosts each hotkey control: always running, known by its
// name, its message boxes the window's.
class SlotHost final : public hotkey::ControlHost {
 public:
  SlotHost(MainWindow& form, std::u16string name) : form_(form), name_(std::move(name)) {}
  bool UserMode() const override { return true; }
  std::u16string ControlName() const override { return name_; }
  platform::Font AmbientFont() const override;
  void PropertyChanged(const std::string&) override {}
  platform::MessageBoxAnswer ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                            unsigned flags) override;

 private:
  MainWindow& form_;
  std::u16string name_;
};

class MainWindow {
  // First in, last out: the controls use these to the end of their lives.
  platform::Desktop& desktop_;
  settings::SchemeSettings schemeSettings_;
  settings::HotkeySettings hotkeySettings_;
  std::array<SlotHost, kSlots> slotHosts_;
  // The scheme hotkeys keep their combinations in the program's section.
  hotkey::SectionRoutines schemeKeyRoutines_;
  std::array<SlotHost, kSchemeKeys> schemeKeyHosts_;

 public:
  // Every control exists afterwards and each hotkey control has read its
  // stored combination. The banner's pages go through `guard`, which must
  // outlive the window, as must the command reference.
  MainWindow(platform::Desktop& desktop, NavigationGuard& guard, CommandReference& commandReference);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  platform::WindowId id() const { return window_->id(); }
  void Load();
  // Shown where it was placed (centred), the focus in the hidden focus holder.
  void Show();
  // The exit button and the tray menu's exit item: the command-reference window goes
  // first, then the main window closes (the guard may keep it).
  void Exit();
  // After the unload: the program decides whether it ends.
  std::function<void()> Unloaded;

  // Every message box of the window and its controls, modal to the window.
  // While one is open its caller still works on the controls, so a close
  // from any source (the close box, the tray menu, another program, the end
  // of the session) is refused until it is answered.
  platform::MessageBoxAnswer ShowMessageBox(const std::u16string& text, const std::u16string& title, unsigned flags);

 private:
  friend struct test::MainWindowParts;

  void CreateControls();
  void CreateSlots();
  void WireEvents();

  // Window
  bool KeepsUnsavedTexts();
  void AskBeforeClose(bool& cancel);
  void AskBeforeEndOfSession(bool& cancel);
  void EndOfSession(bool ending);
  void OnUnload();
  void StoreAtExit();
  void LayFrameLines();
  // Slots, and the scheme hotkeys beside them
  void HotKeyPressed(int slot);
  platform::WriteOutcome StoreHotkeys();
  platform::WriteOutcome StoreSchemeKeys();
  void TellIfNotStored(platform::WriteOutcome stored);
  std::vector<hotkey::HotkeyControl*> EveryHotkey() const;
  // Schemes and texts
  void FillSchemeList();
  void SchemeSelected();
  void LoadScheme(int position);
  void MarkTextsUnsaved();
  void SaveTexts();
  void ReportFailedSave();
  void TellIfFileTooLarge();
  // Asks, when the texts are not saved, whether to discard them; true when
  // the boxes may be replaced.
  bool MayReplaceTexts();
  // The scheme menu
  void CreateSchemeMenu();
  void ShowSchemeMenu();
  void NewScheme();
  void RenameSelectedScheme();
  void DeleteSelectedScheme();
  std::optional<std::u16string> AskSchemeName(std::u16string_view title, std::u16string proposed, int own);
  void TellSchemesNotWritten(std::u16string_view title);
  platform::NameDialogResult AskName(const std::u16string& title, const std::u16string& proposed);
  void SelectLoadedScheme(int position);
  // Sharing a scheme as text
  void CopySelectedScheme();
  void PasteScheme();
  void AddPastedScheme(const platform::ClipboardText& read);
  void TellUnstorable(const std::vector<std::u16string>& lacking);
  // Switching without the window: the tray menu's schemes and the scheme hotkeys
  void CreateSchemeKeys();
  void StepScheme(int step);
  void SwitchWithoutAsking(int position);
  void RefuseSwitch(std::u16string_view why);
  void SchemesChanged();
  std::vector<std::u16string> SchemeNames() const;
  void ShowWindowAtSchemes();
  std::u16string SchemeTipLine() const;
  // The shouting switch and where the hotkeys shout
  // Registers every assigned slot's hotkey and locks the hotkey controls, or
  // releases and unlocks them; the box shows the state.
  void SetShouting(bool on);
  void CreateSwitchMenu();
  void ToggleShoutScope();
  void ApplyShoutScope(settings::ShoutScope scope);
  void FollowGameWhileOn(bool on);
  std::u16string TrayTip() const;

  CommandReference& commandReference_;

  // --- controls, in the order they are created (the tab order) ---
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Panel> bannerPanel_;       // across the top, holds the web banner
  std::unique_ptr<platform::TextBox> focusHolder_;     // out of sight: holds the focus at start
  std::unique_ptr<platform::Panel> contentPanel_;      // the white area with the slots and the schemes
  std::array<std::unique_ptr<platform::TextBox>, kSlots> slotTexts_;  // what each slot shouts
  std::unique_ptr<platform::CheckBox> shoutingSwitch_;
  // Each slot's combination, stored in "VKCFG" as "S<k>Text", "S<k>KeyCode", "S<k>ModKeyCode".
  std::array<std::unique_ptr<hotkey::HotkeyControl>, kSlots> slotHotkeys_;
  std::unique_ptr<platform::ComboBox> schemeList_;
  std::unique_ptr<platform::Button> saveButton_;
  std::unique_ptr<platform::Label> hotkeyColumnLabel_, textColumnLabel_;
  std::unique_ptr<platform::Label> multiLineHint_, allPlayersHint_;
  std::unique_ptr<platform::Label> communityLink_;  // opens the community's page in the browser
  // The frame drawn inside the content panel's edges.
  std::unique_ptr<platform::Line> frameLeft_, frameTop_, frameBottom_, frameRight_;
  std::unique_ptr<platform::Button> exitButton_, toTrayButton_, commandsButton_;
  // The shouting switch's context menu: where the hotkeys shout.
  std::unique_ptr<platform::Menu> switchMenu_;
  platform::MenuItem* switchGameOnlyItem_ = nullptr;
  // The scheme list's context menu.
  std::unique_ptr<platform::Menu> schemeMenu_;
  platform::MenuItem* newSchemeItem_ = nullptr;
  platform::MenuItem* renameSchemeItem_ = nullptr;
  platform::MenuItem* deleteSchemeItem_ = nullptr;
  platform::MenuItem* copySchemeItem_ = nullptr;
  platform::MenuItem* pasteSchemeItem_ = nullptr;
  // The previous and the next scheme's hotkeys, in their dialog; stored as
  // "PrevScheme<...>" and "NextScheme<...>" in section "Brelvox".
  std::unique_ptr<SchemeHotkeysDialog> schemeKeysDialog_;
  std::array<std::unique_ptr<hotkey::HotkeyControl>, kSchemeKeys> schemeHotkeys_;
  // The icon and its menu, and the banner's page: both go before the window.
  std::unique_ptr<MainTray> tray_;
  std::unique_ptr<ProductBanner> banner_;

  bool saved_ = true;        // the boxes hold the texts last loaded or saved
  bool hotkeyStoreFailureTold_ = false;  // since the last combination stored
  int loadedScheme_ = -1;    // the list position whose texts the boxes were loaded with
  int openBoxes_ = 0;        // message boxes of ours open now, nested
  bool unloaded_ = false;    // the hotkeys are stored: everything else only waits for the end

  settings::ShoutScopeSetting scopeSetting_;
  settings::ShoutScope scope_ = settings::ShoutScope::Everywhere;
  GameOnlyHotkeys gameOnly_;
  GameOnlyHotkeys gameOnlySchemeKeys_;

  // Last: a shout still running stops before anything it reports to goes.
  shout::ShoutNotices shoutNotices_;
  shout::ShoutEngine shoutEngine_;
};

}  // namespace bv::ui
