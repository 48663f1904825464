// Start-up, the close guard, the exit command and the unload of the main window.
#include <gmock/gmock.h>

#include "case_name.h"
#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_fixture.h"

namespace bv::ui::test {
namespace {

using platform::MessageBoxAnswer;
using ::testing::ElementsAre;

constexpr char16_t kFreshFile[] =
    u"[喊话]\nNum=5\nxm1=喊话方案1\nxm2=喊话方案2\nxm3=喊话方案3\nxm4=喊话方案4\nxm5=喊话方案5\n"
    u"[HH1]\nN1=\nN2=\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=\n";

constexpr char16_t kTwoSchemesWithCommands[] =
    u"[喊话]\nNum=2\nxm1=进攻\nxm2=防守\n"
    u"[HH1]\nN1=冲啊\nN2=SY|大家好\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=\n"
    u"[HH2]\nN1=守家\nN2=回城/kq/买药\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=末\n";

std::u16string UnloadedKeys(int slots) {
  std::u16string text = u"[VKCFG]\n";
  for (int k = 1; k <= slots; ++k) {
    std::u16string s = u"S" + std::u16string(1, static_cast<char16_t>(u'0' + k));
    text += s + u"Text=无\n" + s + u"KeyCode=0\n" + s + u"ModKeyCode=0\n";
  }
  return text;
}

class MainWindowTest : public MainWindowFixture {};

TEST_F(MainWindowTest, FirstStartWritesTheDefaultsShowsEmptyTextsAndClosesWithoutAsking) {
  MainWindowParts w = Start();

  EXPECT_EQ(IniText(), std::u16string(kFreshFile));
  ASSERT_EQ(w.schemeList->ItemCount(), 5);
  EXPECT_EQ(w.schemeList->Item(0), settings::DefaultSchemeName(1));
  EXPECT_EQ(w.schemeList->Item(4), settings::DefaultSchemeName(5));
  EXPECT_EQ(w.schemeList->Selected(), 0);
  EXPECT_EQ(Texts(), u"|||||||");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveAs);
  EXPECT_FALSE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOff);
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(desktop.ui().focus(), w.focusHolder->id());

  EXPECT_TRUE(w.window->Close());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_EQ(IniText(), std::u16string(kFreshFile) + UnloadedKeys(8));
}

TEST_F(MainWindowTest, TypingAtStartGoesIntoTheHiddenBoxAndChangesNothing) {
  PutIni(kTwoSchemesWithCommands);
  MainWindowParts w = Start();
  ASSERT_EQ(desktop.ui().focus(), w.focusHolder->id());
  desktop.ui().Type(*w.focusHolder, u"abc");
  EXPECT_EQ(w.focusHolder->Text(), u"abc");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveAs);
  EXPECT_TRUE(w.window->Close());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

TEST_F(MainWindowTest, UnsavedTextThenClosingAsksAndNoKeepsEverything) {
  PutIni(kTwoSchemesWithCommands);
  MainWindowParts w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Type(*w.slotTexts[7], u"!");
  ASSERT_EQ(Texts(), u"守家|回城/kq/买药||||||!末");
  std::optional<std::u16string> before = IniText();

  desktop.messageBoxes().Answer(MessageBoxAnswer::No);
  EXPECT_FALSE(w.window->Close());

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  const platform::ShownMessageBox& box = desktop.messageBoxes().shown()[0];
  EXPECT_EQ(box.text, texts::kCloseQuestion);
  EXPECT_EQ(box.title, texts::kCloseTitle);
  EXPECT_EQ(box.flags, platform::mb::kYesNo | platform::mb::kIconQuestion | platform::mb::kDefButton2);
  EXPECT_EQ(box.owner, w.window->id());
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(Texts(), u"守家|回城/kq/买药||||||!末");
  EXPECT_EQ(w.schemeList->Selected(), 1);
  EXPECT_TRUE(AsksBeforeClosing());
  EXPECT_EQ(IniText(), before);  // the unload did not run
}

TEST_F(MainWindowTest, YesAtTheQuestionClosesAndStoresTheCombinations) {
  PutIni(kTwoSchemesWithCommands);
  MainWindowParts w = Start();
  int unloaded = 0;
  w.main.Unloaded = [&] { ++unloaded; };
  desktop.ui().Type(*w.slotTexts[0], u"!");

  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);
  EXPECT_TRUE(w.window->Close());
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");  // the unsaved text is discarded
  EXPECT_EQ(Value(u"VKCFG", u"S8ModKeyCode"), u"0");
}

// Records what the window asks of its command reference.
struct RecordingReference final : CommandReference {
  void Show() override { calls.push_back(u"reference show"); }
  void Unload() override { calls.push_back(u"reference unload"); }
  bool IsOpen() const override { return false; }
  std::vector<std::u16string> calls;
};

class MainWindowCompanions : public MainWindowFixture {
 protected:
  // Up to the message loop, which has not yet had its first turn.
  MainWindowParts ShowWithReference() {
    Create(reference);
    main->Load();
    main->Show();
    return parts();
  }
  MainWindowParts StartWithReference() {
    ShowWithReference();
    desktop.ui().RunPosted();
    return parts();
  }
  const platform::FakeTray::ShownIcon* Icon() { return desktop.tray().Shown(main->id()); }
  std::size_t BannerNavigations() { return desktop.webBrowsers().AllNavigations().size(); }

  RecordingReference reference;
};

TEST_F(MainWindowCompanions, LoadAddsTheTrayIconFirstAndPointsTheBannerLast) {
  MainWindowParts w = ShowWithReference();
  // The tip of a window that shouts everywhere with the first default scheme loaded.
  const std::u16string tip = std::u16string(texts::kNameAndVersion) + std::u16string(texts::kTipEverywhere) +
                             std::u16string(texts::kTipSchemeLead) + settings::DefaultSchemeName(1);
  desktop.ui().RunOnePosted();
  ASSERT_NE(Icon(), nullptr);
  EXPECT_EQ(Icon()->tip, tip);
  EXPECT_EQ(BannerNavigations(), 0u);

  desktop.ui().RunPosted();
  EXPECT_EQ(BannerNavigations(), 1u);
  desktop.ui().Click(*w.commandsButton);
  EXPECT_THAT(reference.calls, ElementsAre(u"reference show"));
}

// The window is shown with its list filled before the tray and the banner
// are touched; they come on the message loop's first turn.
TEST_F(MainWindowCompanions, TheTrayIconAndTheBannerWaitForTheFirstTurnOfTheLoop) {
  MainWindowParts w = ShowWithReference();
  EXPECT_EQ(Icon(), nullptr);
  EXPECT_EQ(BannerNavigations(), 0u);
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(w.schemeList->ItemCount(), 5);
  EXPECT_FALSE(AsksBeforeClosing());

  desktop.ui().RunPosted();
  EXPECT_NE(Icon(), nullptr);
  EXPECT_EQ(BannerNavigations(), 1u);
}

// A player who closes (or exits) before the loop's first turn: the unload
// runs as usual, and no icon or page comes afterwards.
TEST_F(MainWindowCompanions, AWindowClosedBeforeTheFirstTurnGetsNoIconOrPageAfterwards) {
  for (bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "exit button" : "close box");
    MainWindowParts w = ShowWithReference();
    int unloaded = 0;
    w.main.Unloaded = [&] { ++unloaded; };
    if (byExit) {
      desktop.ui().Click(*w.exitButton);
    } else {
      EXPECT_TRUE(w.window->Close());
    }
    desktop.ui().RunPosted();
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(w.window->Visible());
    EXPECT_EQ(Icon(), nullptr);
    EXPECT_EQ(BannerNavigations(), 0u);
    EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  }
}

TEST_F(MainWindowCompanions, ExitUnloadsTheReferenceFirstEvenWhenTheGuardKeepsTheWindow) {
  MainWindowParts w = StartWithReference();
  desktop.ui().Type(*w.slotTexts[1], u"x");
  desktop.messageBoxes().Answer(MessageBoxAnswer::No);
  desktop.ui().Click(*w.exitButton);
  EXPECT_THAT(reference.calls, ElementsAre(u"reference unload"));
  EXPECT_TRUE(w.window->Visible());
  EXPECT_NE(Icon(), nullptr);

  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);
  desktop.ui().ChooseInNextPopup(std::u16string(texts::kExitItemCaption));
  desktop.tray().UserMouse(w.window->id(), platform::mouse_message::kRightDown);  // the tray menu's exit
  EXPECT_THAT(reference.calls, ElementsAre(u"reference unload", u"reference unload"));
  EXPECT_FALSE(w.window->Visible());
  EXPECT_EQ(Icon(), nullptr);
}

TEST_F(MainWindowTest, UnloadStoresEachSlotsCombinationInOrderAsShown) {
  MainWindowParts w = Start();
  platform::TextBox& s2 = SlotHotkeyBox(2);
  desktop.ui().Click(s2);
  desktop.ui().KeyDown(s2, 0x11);
  desktop.ui().KeyDown(s2, 0x71);
  desktop.ui().KeyUp(s2, 0x71);
  desktop.ui().KeyUp(s2, 0x11);
  ASSERT_EQ(w.slotHotkeys[1]->Text(), u"Ctrl + F2");
  EXPECT_TRUE(w.window->Close());

  std::u16string expected = u"[VKCFG]\n";
  for (int k = 1; k <= 8; ++k) {
    std::u16string s = u"S" + std::u16string(1, static_cast<char16_t>(u'0' + k));
    if (k == 2) {
      expected += u"S2Text=Ctrl + F2\nS2KeyCode=113\nS2ModKeyCode=2\n";
      continue;
    }
    expected += s + u"Text=无\n" + s + u"KeyCode=0\n" + s + u"ModKeyCode=0\n";
  }
  std::optional<std::u16string> text = IniText();
  ASSERT_TRUE(text);
  ASSERT_GE(text->size(), expected.size());
  EXPECT_EQ(text->substr(text->size() - expected.size()), expected) << "a new section, written in slot order";
}

// A read-only bvset.ini keeps no combination: the player is told when he
// sets one, once until one is stored again, and the combination holds for
// this run; the store at exit tells nothing.
TEST_F(MainWindowTest, ACombinationThatCannotBeStoredIsToldOnce) {
  PutIni(kTwoSchemesWithCommands);
  MainWindowParts w = Start();
  desktop.files().SetReadOnly(kIniPath, true);
  auto assign = [&](int slot, std::int16_t key) {
    platform::TextBox& box = SlotHotkeyBox(slot);
    desktop.ui().Click(box);
    desktop.ui().KeyDown(box, 0x11);
    desktop.ui().KeyDown(box, key);
    desktop.ui().KeyUp(box, key);
    desktop.ui().KeyUp(box, 0x11);
  };
  assign(2, 0x71);
  ASSERT_EQ(w.slotHotkeys[1]->Text(), u"Ctrl + F2");
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kHotkeyNotStored);
  assign(3, 0x72);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u) << "told again before anything was stored";

  desktop.files().SetReadOnly(kIniPath, false);
  assign(4, 0x73);
  EXPECT_EQ(Value(u"VKCFG", u"S4KeyCode"), u"115");
  desktop.files().SetReadOnly(kIniPath, true);
  assign(5, 0x74);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 2u) << "a new stretch of failures is told again";
  EXPECT_TRUE(w.window->Close());
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 2u) << "told at exit";
}

TEST_F(MainWindowTest, AHotkeySendsItsSlotsCurrentTextUnsavedEditsIncluded) {
  PutIni(std::u16string(kTwoSchemesWithCommands) + u"[VKCFG]\nS2Text=Ctrl + F2\nS2KeyCode=113\nS2ModKeyCode=2\n");
  MainWindowParts w = Start();
  desktop.ui().Click(*w.shoutingSwitch);
  ASSERT_EQ(RegisteredSlots(), 1u);
  w.slotTexts[1]->SetText(u"SY|大家好!");
  desktop.ClearLog();

  desktop.hotkeys().Press(platform::mod::kControl, 113);
  desktop.hotkeys().Release(113);

  // The edited text goes to all players without its prefix.
  EXPECT_THAT(desktop.log(), ElementsAre("save", "key Shift+Return", "offer E5 A4 A7 E5 AE B6 E5 A5 BD 21 00 00",
                                         "key Ctrl+V", "read", "key Return", "wait taken", "wait taken", "restore"));
}

// A shout lets go of the Shift the player holds behind a tap of the mask key,
// and presses it back behind another: a slot stored on Shift and the mask key
// would fire from the shout's own keys, and again while Shift stays held.
TEST_F(MainWindowTest, OnePressOfShiftF1BesideAStoredShiftMaskKeyShoutsOnce) {
  PutIni(std::u16string(kTwoSchemesWithCommands) +
         u"[VKCFG]\nS1Text=Shift + F1\nS1KeyCode=112\nS1ModKeyCode=4\n"
         u"S2Text=Shift + \nS2KeyCode=232\nS2ModKeyCode=4\n");
  MainWindowParts w = Start();
  desktop.ui().Click(*w.shoutingSwitch);

  desktop.HoldKey(platform::vk::kLShift);
  desktop.hotkeys().Press(platform::mod::kShift, 112);
  desktop.hotkeys().Release(112);
  desktop.ReleaseKey(platform::vk::kLShift);

  EXPECT_EQ(desktop.ArrivedKeys(), (std::vector<std::string>{"Return", "Ctrl+V", "Return"}));
  EXPECT_EQ(desktop.GamePasted().size(), 1u);
}

// A shout that fails is told through the tray icon, once per cause at a time.
TEST_F(MainWindowCompanions, AFailedShoutIsToldByTheTrayIcon) {
  PutIni(std::u16string(kTwoSchemesWithCommands) + u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n");
  MainWindowParts w = StartWithReference();
  desktop.ui().Click(*w.shoutingSwitch);
  w.slotTexts[0]->SetText(u"gg");
  desktop.GameIntegrity(platform::Integrity::Higher);
  const std::size_t balloonsBefore = desktop.tray().balloons().size();

  for (int press = 0; press < 2; ++press) {
    desktop.hotkeys().Press(platform::mod::kControl, 112);
    desktop.hotkeys().Release(112);
  }

  ASSERT_EQ(desktop.tray().balloons().size(), balloonsBefore + 1);
  EXPECT_EQ(desktop.tray().balloons().back().first, texts::kShoutNotSentTitle);
  EXPECT_EQ(desktop.ArrivedKeys(), std::vector<std::string>{});
}


// Where each control sits is checked on the real desktop, in pixels; here
// the slot rows' arithmetic and which colours reach which control.
TEST_F(MainWindowTest, TheLastSlotRowFollowsThePitchAndControlsTakeTheirColours) {
  MainWindowParts w = Start();
  EXPECT_EQ(SlotHotkeyBox(8).placement(), (platform::Placement{12, 334, 69, 19}));
  EXPECT_EQ(w.slotTexts[7]->placement(), (platform::Placement{98, 334, 5000 / 15.0, 19}));
  EXPECT_EQ(w.shoutingSwitch->font(), layout::kSwitchFont);
  EXPECT_EQ(w.shoutingSwitch->ForeColor(), layout::kRed);
  EXPECT_EQ(w.shoutingSwitch->mousePointer(), platform::MousePointer::Hand);
  EXPECT_EQ(w.slotHotkeys[0]->ForeColor(), layout::kSlotHotkeyText);
  EXPECT_EQ(w.schemeList->BackColor(), layout::kSchemeListBack);
}

TEST_F(MainWindowTest, LoadLaysTheFrameLinesAlongTheContentPanelsEdges) {
  MainWindowParts w = Start();
  auto ends = [](const platform::Line& l) {
    platform::Line::Ends e = l.ends();
    return std::vector<platform::Dip>{e.x1, e.y1, e.x2, e.y2};
  };
  // The panel is 443 by 389 pixels; the lines sit 8 twips inside its edges.
  const platform::Dip inset = 8 / 15.0;
  EXPECT_EQ(ends(*w.frameLeft), (std::vector<platform::Dip>{inset, 0, inset, 389}));
  EXPECT_EQ(ends(*w.frameTop), (std::vector<platform::Dip>{0, inset, 443, inset}));
  EXPECT_EQ(ends(*w.frameBottom), (std::vector<platform::Dip>{0, 389 - inset, 443, 389 - inset}));
  EXPECT_EQ(ends(*w.frameRight), (std::vector<platform::Dip>{443 - inset, 2, 443 - inset, 389}));
  EXPECT_EQ(w.frameLeft->BorderWidth(), 2);
  EXPECT_EQ(w.frameLeft->ForeColor(), 0x00F9DD9Du);
}

}  // namespace
}  // namespace bv::ui::test
