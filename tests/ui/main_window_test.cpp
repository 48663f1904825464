// Start-up, the close guard, the exit command and the unload of the main window.
#include <gmock/gmock.h>

#include "case_name.h"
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
  MainWindow& w = Start();

  EXPECT_EQ(IniText(), std::u16string(kFreshFile));
  ASSERT_EQ(w.schemeList->ItemCount(), 5);
  EXPECT_EQ(w.schemeList->Item(0), u"喊话方案1");
  EXPECT_EQ(w.schemeList->Item(4), u"喊话方案5");
  EXPECT_EQ(w.schemeList->Selected(), 0);
  EXPECT_EQ(Texts(), u"|||||||");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(w.saveButton->Text(), u"保存为->");
  EXPECT_FALSE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), u"开启游戏中喊话");
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(desktop.ui().focus(), w.focusHolder->id());

  EXPECT_TRUE(w.window->Close());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_EQ(IniText(), std::u16string(kFreshFile) + UnloadedKeys(8));
}

TEST_F(MainWindowTest, TypingAtStartGoesIntoTheHiddenBoxAndChangesNothing) {
  PutIni(kTwoSchemesWithCommands);
  MainWindow& w = Start();
  ASSERT_EQ(desktop.ui().focus(), w.focusHolder->id());
  desktop.ui().Type(*w.focusHolder, u"abc");
  EXPECT_EQ(w.focusHolder->Text(), u"abc");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(w.saveButton->Text(), u"保存为->");
  EXPECT_TRUE(w.window->Close());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

TEST_F(MainWindowTest, UnsavedTextThenClosingAsksAndNoKeepsEverything) {
  PutIni(kTwoSchemesWithCommands);
  MainWindow& w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Type(*w.slotTexts[7], u"!");
  ASSERT_EQ(Texts(), u"守家|回城/kq/买药||||||!末");
  std::optional<std::u16string> before = IniText();

  desktop.messageBoxes().Answer(MessageBoxAnswer::No);
  EXPECT_FALSE(w.window->Close());

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  const platform::ShownMessageBox& box = desktop.messageBoxes().shown()[0];
  EXPECT_EQ(box.text, u"您的喊话文本还未保存, 是否真的要退出程序?");
  EXPECT_EQ(box.title, u"温馨提示");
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
  MainWindow& w = Start();
  int unloaded = 0;
  w.Unloaded = [&] { ++unloaded; };
  desktop.ui().Type(*w.slotTexts[0], u"!");

  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);
  EXPECT_TRUE(w.window->Close());
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");  // the unsaved text is discarded
  EXPECT_EQ(Value(u"VKCFG", u"S8ModKeyCode"), u"0");
}

// Records the order in which the companions are called.
struct Recorder final : TrayIcon, WebBanner, CommandReference {
  void Add(const std::u16string& tip) override { calls.push_back(u"tray add " + tip); }
  void Remove() override { calls.push_back(u"tray remove"); }
  void ShowNotice(const std::u16string& title, const std::u16string&) override {
    calls.push_back(u"tray notice " + title);
  }
  bool NavigateToProductPage() override {
    calls.push_back(u"banner");
    return true;
  }
  void Show() override { calls.push_back(u"reference show"); }
  void Unload() override { calls.push_back(u"reference unload"); }
  bool IsOpen() const override { return false; }
  std::vector<std::u16string> calls;
};

class MainWindowCompanions : public MainWindowFixture {
 protected:
  // Up to the message loop, which has not yet had its first turn.
  MainWindow& ShowWith(Recorder& r) {
    main = std::make_unique<MainWindow>(desktop);
    main->AttachTrayIcon(r);
    main->AttachWebBanner(r);
    main->AttachCommandReference(r);
    main->Load();
    main->Show();
    return *main;
  }
  MainWindow& StartWith(Recorder& r) {
    ShowWith(r);
    desktop.ui().RunPosted();
    return *main;
  }
  Recorder recorder;
};

TEST_F(MainWindowCompanions, LoadAddsTheTrayIconFirstAndPointsTheBannerLast) {
  MainWindow& w = StartWith(recorder);
  EXPECT_THAT(recorder.calls, ElementsAre(u"tray add Brelvox v1.0 - 在所有窗口中喊话\n方案: 喊话方案1", u"banner"));
  desktop.ui().Click(*w.commandsButton);
  EXPECT_EQ(recorder.calls.back(), u"reference show");
}

// The window is shown with its list filled before the tray and the banner
// are touched; they come on the message loop's first turn.
TEST_F(MainWindowCompanions, TheTrayIconAndTheBannerWaitForTheFirstTurnOfTheLoop) {
  MainWindow& w = ShowWith(recorder);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(w.schemeList->ItemCount(), 5);
  EXPECT_FALSE(AsksBeforeClosing());

  desktop.ui().RunPosted();
  EXPECT_THAT(recorder.calls, ElementsAre(u"tray add Brelvox v1.0 - 在所有窗口中喊话\n方案: 喊话方案1", u"banner"));
}

// A player who closes (or exits) before the loop's first turn: the unload
// runs as usual, and no icon or page comes afterwards.
TEST_F(MainWindowCompanions, AWindowClosedBeforeTheFirstTurnGetsNoIconOrPageAfterwards) {
  for (bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "exit button" : "close box");
    recorder.calls.clear();
    MainWindow& w = ShowWith(recorder);
    int unloaded = 0;
    w.Unloaded = [&] { ++unloaded; };
    if (byExit) {
      desktop.ui().Click(*w.exitButton);
    } else {
      EXPECT_TRUE(w.window->Close());
    }
    desktop.ui().RunPosted();
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(w.window->Visible());
    EXPECT_EQ(recorder.calls.back(), u"tray remove");
    EXPECT_THAT(recorder.calls, ::testing::Not(::testing::Contains(u"tray add Brelvox v1.0 - 在所有窗口中喊话\n方案: 喊话方案1")));
    EXPECT_THAT(recorder.calls, ::testing::Not(::testing::Contains(u"banner")));
    EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  }
}

TEST_F(MainWindowCompanions, ExitUnloadsTheReferenceFirstEvenWhenTheGuardKeepsTheWindow) {
  MainWindow& w = StartWith(recorder);
  desktop.ui().Type(*w.slotTexts[1], u"x");
  recorder.calls.clear();
  desktop.messageBoxes().Answer(MessageBoxAnswer::No);
  desktop.ui().Click(*w.exitButton);
  EXPECT_THAT(recorder.calls, ElementsAre(u"reference unload"));
  EXPECT_TRUE(w.window->Visible());

  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);
  desktop.ui().ChooseInNextPopup(u"退出程序");
  w.window->PopupMenu(*w.trayMenu);  // the tray menu's exit runs the same command
  EXPECT_THAT(recorder.calls, ElementsAre(u"reference unload", u"reference unload", u"tray remove"));
  EXPECT_FALSE(w.window->Visible());
}

TEST_F(MainWindowTest, UnloadStoresEachSlotsCombinationInOrderAsShown) {
  MainWindow& w = Start();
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
  MainWindow& w = Start();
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
  MainWindow& w = Start();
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
  MainWindow& w = Start();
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
  MainWindow& w = StartWith(recorder);
  desktop.ui().Click(*w.shoutingSwitch);
  w.slotTexts[0]->SetText(u"gg");
  desktop.GameIntegrity(platform::Integrity::Higher);
  recorder.calls.clear();

  for (int press = 0; press < 2; ++press) {
    desktop.hotkeys().Press(platform::mod::kControl, 112);
    desktop.hotkeys().Release(112);
  }

  EXPECT_THAT(recorder.calls, ElementsAre(u"tray notice 喊话未发送"));
  EXPECT_EQ(desktop.ArrivedKeys(), std::vector<std::string>{});
}


// Where each control sits is checked on the real desktop, in pixels; here
// the slot rows' arithmetic and which colours reach which control.
TEST_F(MainWindowTest, TheLastSlotRowFollowsThePitchAndControlsTakeTheirColours) {
  MainWindow& w = Start();
  EXPECT_EQ(SlotHotkeyBox(8).placement(), (platform::Placement{12, 334, 69, 19}));
  EXPECT_EQ(w.slotTexts[7]->placement(), (platform::Placement{98, 334, 5000 / 15.0, 19}));
  EXPECT_EQ(w.shoutingSwitch->font(), layout::kSwitchFont);
  EXPECT_EQ(w.shoutingSwitch->ForeColor(), 0x000000FFu);
  EXPECT_EQ(w.shoutingSwitch->mousePointer(), platform::MousePointer::Hand);
  EXPECT_EQ(w.slotHotkeys[0]->ForeColor(), 0x00404040u);
  EXPECT_EQ(w.schemeList->BackColor(), 0x00E66C2Bu);
}

TEST_F(MainWindowTest, LoadLaysTheFrameLinesAlongTheContentPanelsEdges) {
  MainWindow& w = Start();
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
