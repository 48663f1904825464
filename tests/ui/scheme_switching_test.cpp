// Schemes switched without the window: the tray menu's "切换方案", the two
// scheme hotkeys and their dialog, what the player hears and sees of a
// switch, and typing that is never lost to one.
#include <gmock/gmock.h>

#include "case_name.h"
#include "platform/portable/utf16.h"
#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/tray_fixture.h"

namespace bv::ui::test {
namespace {

using platform::FakeDesktop;
namespace mm = platform::mouse_message;

constexpr std::uint32_t kF1 = 112, kF9 = 120, kF10 = 121;
const std::u16string kSwitchMenu(texts::kSwitchSchemeMenu);

// Three schemes, Ctrl+F1 on slot 1, Ctrl+F9 and Ctrl+F10 on the previous
// and the next scheme.
constexpr char16_t kThreeSchemes[] =
    u"[喊话]\nNum=3\nxm1=进攻\nxm2=防守\nxm3=收尾\n"
    u"[HH1]\nN1=冲啊\n[HH2]\nN1=守家\n[HH3]\nN1=GG\n"
    u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n"
    u"[Brelvox]\nPrevSchemeText=Ctrl + F9\nPrevSchemeKeyCode=120\nPrevSchemeModKeyCode=2\n"
    u"NextSchemeText=Ctrl + F10\nNextSchemeKeyCode=121\nNextSchemeModKeyCode=2\n";

class SchemeSwitching : public TrayFixture {
 protected:
  MainWindowParts StartShouting(std::u16string_view ini = kThreeSchemes) {
    PutIni(ini);
    MainWindowParts w = StartAll();
    desktop.ui().Click(*w.shoutingSwitch);
    return w;
  }
  // Pressed and let go as a player does; how the press went.
  platform::FakeHotKeys::PressWent Press(std::uint32_t key) {
    const auto went = desktop.hotkeys().Press(platform::mod::kControl, key);
    desktop.hotkeys().ElapseTimers();
    desktop.hotkeys().Release(key);
    desktop.hotkeys().ElapseTimers();
    return went;
  }
  // The scheme menu of the tray icon as shown, after choosing `scheme` in it.
  std::vector<platform::ShownMenuItem> PickInTray(const std::u16string& scheme) {
    desktop.ui().ChooseInNextPopup(kSwitchMenu, scheme);
    EXPECT_TRUE(OnIcon(mm::kRightDown));
    for (const platform::ShownMenuItem& item : desktop.ui().lastPopup()) {
      if (item.caption == kSwitchMenu) return item.submenu;
    }
    ADD_FAILURE() << "no scheme menu";
    return {};
  }
  std::u16string Loaded() { return parts().schemeList->Text() + u":" + parts().slotTexts[0]->Text(); }
  // The tip's last line with the line break before it, as the scheme's lead begins.
  std::u16string SchemeLine() { return Icon()->tip.substr(Icon()->tip.find(u'\n')); }
  // What the slot-1 shout pasted into the game last, as text.
  std::u16string LastShout() {
    const std::vector<platform::Bytes>& pasted = desktop.GamePasted();
    if (pasted.empty()) return u"";
    platform::Bytes bytes = pasted.back();
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return platform::Utf8ToUtf16(std::string(bytes.begin(), bytes.end()));
  }
  platform::TextBox& SchemeKeyBox(int key) {
    return *desktop.ui().ControlsIn<platform::TextBox>(parts().schemeKeysDialog->window().id()).at(key);
  }
  std::size_t Questions() { return desktop.messageBoxes().shown().size(); }
};

// Picked in the tray menu, a scheme is on as if picked in the window's list,
// and the player hears and sees which: the sound of its own, the balloon
// with its name, the tip. Nothing asks.
TEST_F(SchemeSwitching, APickInTheTrayMenuLoadsTheSchemeAndTellsItsName) {
  PutIni(kThreeSchemes);
  MainWindowParts w = StartAll();

  std::vector<platform::ShownMenuItem> schemes = PickInTray(u"收尾");

  ASSERT_EQ(schemes.size(), 3u);
  EXPECT_EQ(schemes[0].caption, u"进攻");
  EXPECT_TRUE(schemes[0].radio);
  EXPECT_TRUE(schemes[0].checked) << "the menu shows the scheme on when it opens";
  EXPECT_FALSE(schemes[2].checked);
  EXPECT_EQ(Loaded(), u"收尾:GG");
  EXPECT_EQ(w.schemeList->Selected(), 2);
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(SchemeLine(), std::u16string(texts::kTipSchemeLead) + u"收尾");
  EXPECT_THAT(desktop.tray().infoBalloons(), ::testing::ElementsAre(std::make_pair(std::u16string(texts::kSchemeOnTitle),
                                                                                  std::u16string(u"收尾"))));
  EXPECT_EQ(desktop.tray().confirmationSounds(), 1u);
  EXPECT_EQ(desktop.tray().warningSounds(), 0u);
  EXPECT_EQ(Questions(), 0u);

  schemes = PickInTray(u"");
  EXPECT_FALSE(schemes[0].checked);
  EXPECT_TRUE(schemes[2].checked);
}

// A rename shows in the menu and the tip at once; a deletion in the menu.
TEST_F(SchemeSwitching, TheMenuAndTheTipFollowTheSchemeList) {
  PutIni(kThreeSchemes);
  StartAll();
  desktop.nameDialogs().Type(u"强攻");
  desktop.ui().ChooseInNextPopup(std::u16string(texts::kRenameScheme));
  desktop.ui().RightClick(*parts().schemeList);

  EXPECT_EQ(SchemeLine(), std::u16string(texts::kTipSchemeLead) + u"强攻");
  std::vector<platform::ShownMenuItem> schemes = PickInTray(u"");
  ASSERT_EQ(schemes.size(), 3u);
  EXPECT_EQ(schemes[0].caption, u"强攻");
}

// More schemes than a screen holds: the first ones, then "更多…", which
// brings the window (hidden to the tray here) up at its scheme list.
TEST_F(SchemeSwitching, ManySchemesEndTheMenuWithMoreWhichOpensTheWindow) {
  PutIni(u"[喊话]\nNum=25\n");
  MainWindowParts w = StartAll();
  for (bool minimized : {false, true}) {
    SCOPED_TRACE(minimized ? "minimized to the taskbar" : "hidden to the tray");
    if (minimized) {
      w.window->SetState(platform::WindowState::Minimized);
    } else {
      w.window->Hide();
    }

    std::vector<platform::ShownMenuItem> schemes = PickInTray(std::u16string(texts::kMoreSchemes));

    ASSERT_EQ(schemes.size(), static_cast<std::size_t>(kSchemesInTrayMenu) + 1);
    EXPECT_EQ(schemes[kSchemesInTrayMenu - 1].caption, settings::DefaultSchemeName(20));
    EXPECT_EQ(schemes.back().caption, texts::kMoreSchemes);
    EXPECT_TRUE(w.window->Visible());
    EXPECT_EQ(w.window->State(), platform::WindowState::Normal);
    EXPECT_TRUE(Active());
    EXPECT_EQ(desktop.ui().focus(), w.schemeList->id());
  }
}

// The next press of a slot shouts the new scheme's text: the switch is done
// before the press is handled.
TEST_F(SchemeSwitching, TheHotkeysStepThroughTheListAndWrapAroundAtItsEnds) {
  MainWindowParts w = StartShouting();
  struct Step {
    std::uint32_t key;
    const char16_t* loaded;
  };
  const Step steps[] = {{kF10, u"防守:守家"}, {kF10, u"收尾:GG"}, {kF10, u"进攻:冲啊"},
                        {kF9, u"收尾:GG"},  {kF9, u"防守:守家"}};
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(Loaded(), step.loaded);
    Press(kF1);
    EXPECT_EQ(LastShout(), std::u16string(step.loaded).substr(3)) << "the shout after the switch";
  }
  EXPECT_EQ(desktop.tray().confirmationSounds(), std::size(steps));
  EXPECT_EQ(desktop.tray().infoBalloons().back().second, u"防守");
  EXPECT_EQ(SchemeLine(), std::u16string(texts::kTipSchemeLead) + u"防守");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(w.schemeList->Selected(), 1);
}

// A switch never types into the game: the press is taken, nothing arrives.
TEST_F(SchemeSwitching, ASwitchSendsNothingToTheGame) {
  StartShouting();
  desktop.ClearLog();

  EXPECT_EQ(Press(kF10), platform::FakeHotKeys::PressWent::AsHotKey);

  EXPECT_TRUE(desktop.log().empty());
  EXPECT_TRUE(desktop.ArrivedKeys().empty());
}

// Typing not saved is never thrown away and never asked about over the
// game: the switch does not happen, and the balloon and the warning sound
// say so. The window's own list still asks.
TEST_F(SchemeSwitching, UnsavedTextsStopASwitchFromTheTrayOrAHotkeyAndThePlayerIsTold) {
  MainWindowParts w = StartShouting();
  desktop.ui().Type(*w.slotTexts[1], u"还没保存");

  PickInTray(u"收尾");
  Press(kF10);
  Press(kF9);

  EXPECT_EQ(Loaded(), u"进攻:冲啊");
  EXPECT_EQ(w.slotTexts[1]->Text(), u"还没保存");
  EXPECT_EQ(Questions(), 0u);
  ASSERT_EQ(desktop.tray().balloons().size(), 3u);
  EXPECT_EQ(desktop.tray().balloons()[0].first, texts::kSchemeNotSwitchedTitle);
  EXPECT_EQ(desktop.tray().balloons()[0].second, texts::kUnsavedNotSwitched);
  EXPECT_EQ(desktop.tray().warningSounds(), 3u);
  EXPECT_EQ(desktop.tray().confirmationSounds(), 0u);
  EXPECT_TRUE(desktop.tray().infoBalloons().empty());

  desktop.ui().Click(*w.saveButton);
  Press(kF10);
  EXPECT_EQ(Loaded(), u"防守:守家");

  desktop.ui().Type(*w.slotTexts[1], u"又改了");
  desktop.ui().Select(*w.schemeList, 0);
  EXPECT_EQ(Questions(), 1u) << "the window's list asks as it always did";
}

// A press while a question of the window's is open waits for nothing and
// changes nothing under it: the code that asked still works on the list.
TEST_F(SchemeSwitching, NoSwitchWhileAQuestionIsOpen) {
  MainWindowParts w = StartShouting();
  desktop.messageBoxes().whileShown = [this](const platform::ShownMessageBox&) { Press(kF10); };
  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::No);

  desktop.ui().ChooseInNextPopup(std::u16string(texts::kDeleteScheme));
  desktop.ui().RightClick(*w.schemeList);

  EXPECT_EQ(Loaded(), u"进攻:冲啊");
  ASSERT_EQ(desktop.tray().balloons().size(), 1u);
  EXPECT_EQ(desktop.tray().balloons()[0].second, texts::kQuestionOpenNotSwitched);
  EXPECT_EQ(w.schemeList->ItemCount(), 3);
}

// With the game-only option the scheme keys follow the game as the slots do:
// held only while it is in front, and a press elsewhere switches nothing.
TEST_F(SchemeSwitching, WithTheGameOnlyOptionTheSchemeKeysFollowTheGame) {
  MainWindowParts w = StartShouting(std::u16string(kThreeSchemes) + u"OnlyInGame=1\n");
  desktop.SetForeground(FakeDesktop::kOtherWindow);

  EXPECT_FALSE(SlotRegistered(*w.schemeHotkeys[1]));
  EXPECT_EQ(Press(kF10), platform::FakeHotKeys::PressWent::ToWindowInFront);
  EXPECT_EQ(Loaded(), u"进攻:冲啊");

  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_TRUE(SlotRegistered(*w.schemeHotkeys[1]));
  Press(kF10);
  EXPECT_EQ(Loaded(), u"防守:守家");

  // Unreported, as Wine leaves a switch between other programs: the press decides.
  desktop.foreground().BringToFrontUnreported(FakeDesktop::kOtherWindow);
  EXPECT_EQ(Press(kF10), platform::FakeHotKeys::PressWent::ToWindowInFront);
  EXPECT_EQ(Loaded(), u"防守:守家");
}

// A scheme key another program took while the game was away is told as the
// slots' are, by balloon at the next turn outside the game, but as what it
// is: a press in the game will not switch the scheme.
TEST_F(SchemeSwitching, ASchemeKeyTakenWhileTheGameWasAwayIsToldAsASchemeKey) {
  StartShouting(std::u16string(kThreeSchemes) + u"OnlyInGame=1\n");
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.hotkeys().OtherProgramRegisters(platform::mod::kControl, kF10);
  desktop.SetForeground(FakeDesktop::kGame);
  desktop.SetForeground(FakeDesktop::kOtherWindow);

  ASSERT_EQ(desktop.tray().balloons().size(), 1u);
  EXPECT_EQ(desktop.tray().balloons()[0].first, texts::kSchemeKeyTakenTitle);
  EXPECT_EQ(desktop.tray().balloons()[0].second, u"Ctrl + F10" + std::u16string(texts::kSchemeKeyTakenText));
  desktop.hotkeys().OtherProgramReleases(platform::mod::kControl, kF10);
}

// Off, the scheme keys are not held, like the slots; on, the boxes are locked.
TEST_F(SchemeSwitching, TheSchemeKeysGoWithTheShoutingSwitch) {
  PutIni(kThreeSchemes);
  MainWindowParts w = StartAll();
  EXPECT_FALSE(SlotRegistered(*w.schemeHotkeys[0]));
  EXPECT_TRUE(w.schemeHotkeys[0]->Enabled());

  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_TRUE(SlotRegistered(*w.schemeHotkeys[0]));
  EXPECT_TRUE(SlotRegistered(*w.schemeHotkeys[1]));
  EXPECT_FALSE(w.schemeHotkeys[1]->Enabled());

  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_FALSE(SlotRegistered(*w.schemeHotkeys[1]));
  EXPECT_TRUE(w.schemeHotkeys[1]->Enabled());
}

// One message for every combination another program holds, slot or scheme
// key; the others work.
TEST_F(SchemeSwitching, ConflictsAreToldOnceForSlotsAndSchemeKeysTogether) {
  PutIni(kThreeSchemes);
  desktop.hotkeys().OtherProgramRegisters(platform::mod::kControl, kF1);
  desktop.hotkeys().OtherProgramRegisters(platform::mod::kControl, kF9);
  MainWindowParts w = StartAll();

  desktop.ui().Click(*w.shoutingSwitch);

  ASSERT_EQ(Questions(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kHotkeyConflict);
  EXPECT_TRUE(SlotRegistered(*w.schemeHotkeys[1]));
  EXPECT_EQ(w.schemeHotkeys[0]->KeyCode(), static_cast<std::int32_t>(kF9)) << "kept for a later try";
}

// The dialog's boxes capture as the slots' do and store at once, in the
// program's own section; the combination rule holds there too.
TEST_F(SchemeSwitching, TheDialogsBoxesCaptureByTheSlotsRulesAndStoreAtOnce) {
  PutIni(u"[喊话]\nNum=2\n");
  MainWindowParts w = StartAll();
  desktop.ui().ChooseInNextPopup(std::u16string(texts::kSchemeKeysItem));
  ASSERT_TRUE(OnIcon(mm::kRightDown));
  ASSERT_TRUE(w.schemeKeysDialog->window().Visible());

  platform::TextBox& next = SchemeKeyBox(1);
  desktop.ui().Click(next);
  desktop.ui().KeyDown(next, platform::vk::kControl);
  desktop.ui().KeyDown(next, 'V');  // the shout's own paste: refused
  desktop.ui().KeyUp(next, 'V');
  desktop.ui().KeyDown(next, static_cast<std::int16_t>(kF10));
  desktop.ui().KeyUp(next, static_cast<std::int16_t>(kF10));
  desktop.ui().KeyUp(next, platform::vk::kControl);

  EXPECT_EQ(Value(u"Brelvox", u"NextSchemeKeyCode"), u"121");
  EXPECT_EQ(Value(u"Brelvox", u"NextSchemeModKeyCode"), u"2");
  EXPECT_EQ(Value(u"Brelvox", u"NextSchemeText"), w.schemeHotkeys[1]->Text());
  EXPECT_EQ(Value(u"VKCFG", u"S1KeyCode"), std::nullopt) << "no slot is written for a scheme key";

  w.schemeKeysDialog->window().Close();
  EXPECT_FALSE(w.schemeKeysDialog->window().Visible());
  desktop.ui().Click(*w.shoutingSwitch);
  Press(kF10);
  EXPECT_EQ(w.schemeList->Selected(), 1) << "the keys work with the dialog closed";
}

// Players pass bvset.ini around: what the file holds for a scheme key goes
// through the combination rule before it reaches the keyboard.
struct StoredKeyCase {
  std::string name;
  std::u16string stored;  // NextScheme's three values
  bool usable;
};

class SchemeKeyFromFile : public SchemeSwitching, public ::testing::WithParamInterface<StoredKeyCase> {};

TEST_P(SchemeKeyFromFile, LoadsOnlyWhatTheRuleAllows) {
  PutIni(u"[Brelvox]\n" + GetParam().stored);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);

  EXPECT_EQ(w.schemeHotkeys[1]->HasCombination(), GetParam().usable);
  EXPECT_EQ(SlotRegistered(*w.schemeHotkeys[1]), GetParam().usable);
  if (!GetParam().usable) {
    EXPECT_EQ(w.schemeHotkeys[1]->Text(), texts::kNoKey);
  }
  EXPECT_EQ(Questions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SchemeKeyFromFile,
    ::testing::Values(
        StoredKeyCase{"CtrlF10", u"NextSchemeText=Ctrl + F10\nNextSchemeKeyCode=121\nNextSchemeModKeyCode=2\n", true},
        StoredKeyCase{"CtrlV", u"NextSchemeText=Ctrl + V\nNextSchemeKeyCode=86\nNextSchemeModKeyCode=2\n", false},
        StoredKeyCase{"Enter", u"NextSchemeText=Enter\nNextSchemeKeyCode=13\nNextSchemeModKeyCode=0\n", false},
        StoredKeyCase{"OtherModifierBits", u"NextSchemeText=F10\nNextSchemeKeyCode=121\nNextSchemeModKeyCode=16386\n",
                      false},
        StoredKeyCase{"MaskKey", u"NextSchemeText=Shift\nNextSchemeKeyCode=232\nNextSchemeModKeyCode=4\n", false}),
    bv::test::CaseName());

}  // namespace
}  // namespace bv::ui::test
