#pragma once
// The main window's controls, for the tests: the one way to its inside. The
// program reaches none of them.
#include <array>
#include <memory>

#include "ui/main_window.h"

namespace bv::ui::test {

struct MainWindowParts {
  explicit MainWindowParts(MainWindow& of)
      : main(of),
        window(of.window_),
        bannerPanel(of.bannerPanel_),
        focusHolder(of.focusHolder_),
        contentPanel(of.contentPanel_),
        slotTexts(of.slotTexts_),
        shoutingSwitch(of.shoutingSwitch_),
        slotHotkeys(of.slotHotkeys_),
        schemeList(of.schemeList_),
        saveButton(of.saveButton_),
        hotkeyColumnLabel(of.hotkeyColumnLabel_),
        textColumnLabel(of.textColumnLabel_),
        multiLineHint(of.multiLineHint_),
        allPlayersHint(of.allPlayersHint_),
        communityLink(of.communityLink_),
        frameLeft(of.frameLeft_),
        frameTop(of.frameTop_),
        frameBottom(of.frameBottom_),
        frameRight(of.frameRight_),
        exitButton(of.exitButton_),
        toTrayButton(of.toTrayButton_),
        commandsButton(of.commandsButton_),
        schemeKeysDialog(of.schemeKeysDialog_),
        schemeHotkeys(of.schemeHotkeys_) {}

  MainWindow& main;
  std::unique_ptr<platform::Window>& window;
  std::unique_ptr<platform::Panel>& bannerPanel;
  std::unique_ptr<platform::TextBox>& focusHolder;
  std::unique_ptr<platform::Panel>& contentPanel;
  std::array<std::unique_ptr<platform::TextBox>, kSlots>& slotTexts;
  std::unique_ptr<platform::CheckBox>& shoutingSwitch;
  std::array<std::unique_ptr<hotkey::HotkeyControl>, kSlots>& slotHotkeys;
  std::unique_ptr<platform::ComboBox>& schemeList;
  std::unique_ptr<platform::Button>& saveButton;
  std::unique_ptr<platform::Label>& hotkeyColumnLabel;
  std::unique_ptr<platform::Label>& textColumnLabel;
  std::unique_ptr<platform::Label>& multiLineHint;
  std::unique_ptr<platform::Label>& allPlayersHint;
  std::unique_ptr<platform::Label>& communityLink;
  std::unique_ptr<platform::Line>&frameLeft, &frameTop, &frameBottom, &frameRight;
  std::unique_ptr<platform::Button>& exitButton;
  std::unique_ptr<platform::Button>& toTrayButton;
  std::unique_ptr<platform::Button>& commandsButton;
  std::unique_ptr<SchemeHotkeysDialog>& schemeKeysDialog;
  std::array<std::unique_ptr<hotkey::HotkeyControl>, kSchemeKeys>& schemeHotkeys;
};

}  // namespace bv::ui::test
