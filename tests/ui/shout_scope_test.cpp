// "只在魔兽争霸窗口中喊话": the hotkeys registered only while the game's window
// is in the foreground, the check item in the tray menu and in the switch's
// menu, the tray's tip, and the option kept in bvset.ini.
#include <gmock/gmock.h>

#include "texts/interface_texts.h"
#include "ui/game_only_hotkeys.h"
#include "ui/tray_fixture.h"

namespace bv::ui::test {
namespace {

using platform::FakeDesktop;
using platform::WindowFacts;
using platform::WindowId;
namespace mm = platform::mouse_message;

constexpr unsigned kCtrl = platform::mod::kControl;
const std::u16string kGameOnly(texts::kGameOnlyCaption);
const std::u16string kTipEverywhere = std::u16string(texts::kNameAndVersion) + std::u16string(texts::kTipEverywhere);
const std::u16string kTipGameOnly = std::u16string(texts::kNameAndVersion) + std::u16string(texts::kTipGameOnly);
constexpr char16_t kTwoSlots[] =
    u"[VKCFG]\n"
    u"S1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n"
    u"S2Text=Ctrl + F2\nS2KeyCode=113\nS2ModKeyCode=2\n"
    u"[HH1]\nN1=gg\nN2=wp\n";
constexpr char16_t kOptionOn[] = u"[Brelvox]\nOnlyInGame=1\n";

bool Holds(const std::u16string& text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

class ShoutScope : public TrayFixture {
 protected:
  // Chooses the check item from the tray icon's menu; the menu as it was shown.
  // The tip's first line: where the hotkeys shout.
  std::u16string TipMode() { return Icon()->tip.substr(0, Icon()->tip.find(u'\n')); }
  std::vector<platform::ShownMenuItem> ChooseInTrayMenu(const std::u16string& caption) {
    desktop.ui().ChooseInNextPopup(caption);
    EXPECT_TRUE(OnIcon(mm::kRightDown));
    return desktop.ui().lastPopup();
  }
  std::vector<platform::ShownMenuItem> ChooseInSwitchMenu(const std::u16string& caption) {
    desktop.ui().ChooseInNextPopup(caption);
    desktop.ui().RightClick(*parts().shoutingSwitch);
    return desktop.ui().lastPopup();
  }
  // The key seen down, then up, by the control's release check.
  void LetGoOfF1() {
    desktop.hotkeys().ElapseTimers();
    desktop.hotkeys().Release(112);
    desktop.hotkeys().ElapseTimers();
  }
  // Ctrl+F1 pressed and let go; true when a shout went out.
  bool CtrlF1Shouts() {
    desktop.ClearLog();
    desktop.hotkeys().Press(kCtrl, 112);
    LetGoOfF1();
    return !desktop.log().empty();
  }
  // Ctrl+F1 pressed and let go: whether the window in front got it as a key.
  bool CtrlF1ReachesTheWindow() {
    desktop.ClearLog();
    const auto went = desktop.hotkeys().Press(kCtrl, 112);
    LetGoOfF1();
    return went == platform::FakeHotKeys::PressWent::ToWindowInFront;
  }
  bool Registered(int slot) { return SlotRegistered(*parts().slotHotkeys[slot - 1]); }
  // The two slots with the option on, shouting switched on while window is
  // in front.
  MainWindowParts SwitchedOnWith(WindowId window) {
    PutIni(std::u16string(kTwoSlots) + kOptionOn);
    MainWindowParts w = StartAll();
    desktop.SetForeground(window);
    desktop.ui().Click(*w.shoutingSwitch);
    return w;
  }
  std::vector<std::pair<std::u16string, std::u16string>> Balloons() { return desktop.tray().balloons(); }
};

// With the option off, as the program always was: registered in every
// program, no watch on the foreground.
TEST_F(ShoutScope, OffTheHotkeysShoutInEveryProgram) {
  PutIni(kTwoSlots);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);

  desktop.SetForeground(FakeDesktop::kOtherWindow);
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_TRUE(CtrlF1Shouts());
  EXPECT_EQ(desktop.foreground().watchers(), 0u);
  EXPECT_EQ(TipMode(), kTipEverywhere);
  std::vector<platform::ShownMenuItem> menu = ChooseInTrayMenu(u"");
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[0].caption, texts::kShowHideCaption);
  EXPECT_EQ(menu[1].caption, kGameOnly);
  EXPECT_FALSE(menu[1].checked);
  EXPECT_EQ(menu[4].caption, texts::kExitItemCaption);
}

TEST_F(ShoutScope, OnTheRegistrationFollowsTheGameInTheForeground) {
  MainWindowParts w = SwitchedOnWith(FakeDesktop::kOtherWindow);  // the player clicks the switch in Brelvox

  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOn);
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_FALSE(CtrlF1Shouts());

  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_TRUE(CtrlF1Shouts());

  for (int i = 0; i < 10; ++i) {
    desktop.SetForeground(i % 2 == 0 ? FakeDesktop::kOtherWindow : FakeDesktop::kGame);
    EXPECT_EQ(RegisteredSlots(), i % 2 == 0 ? 0u : 2u) << "after switch " << i + 1;
  }
  desktop.SetForeground(platform::kNoWindow);  // between two windows
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(Balloons().empty());

  desktop.SetForeground(FakeDesktop::kGame);
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_EQ(desktop.foreground().watchers(), 0u);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_FALSE(CtrlF1Shouts());
}

// A switch the system never reported (Wine reports none between other
// programs' windows): a registered combination pressed in the chat program
// is let go before the system sees the key, which reaches the chat program;
// nothing is shouted anywhere.
TEST_F(ShoutScope, OnAPressAfterAnUnreportedSwitchTheKeyReachesTheChatProgram) {
  PutIni(std::u16string(kTwoSlots) + kOptionOn);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.SetForeground(FakeDesktop::kGame);
  ASSERT_EQ(RegisteredSlots(), 2u);

  desktop.foreground().BringToFrontUnreported(FakeDesktop::kOtherWindow);
  EXPECT_TRUE(CtrlF1ReachesTheWindow());
  EXPECT_TRUE(desktop.log().empty());
  EXPECT_FALSE(Registered(1));

  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_TRUE(CtrlF1Shouts());
  EXPECT_TRUE(Balloons().empty());
}

// The game brought to the front without a note (Wine raises none for a switch
// between two other programs' windows): the first press there, with the
// combinations let go, is caught on its way to the game and shouts; from
// then on they are registered again. Anywhere else, and once shouting is
// off, the press goes on as a key.
TEST_F(ShoutScope, APressInTheGameBroughtForwardUnreportedIsCaughtAndShouts) {
  MainWindowParts w = SwitchedOnWith(FakeDesktop::kOtherWindow);
  ASSERT_EQ(RegisteredSlots(), 0u);

  EXPECT_TRUE(CtrlF1ReachesTheWindow());
  EXPECT_TRUE(desktop.log().empty());

  desktop.foreground().BringToFrontUnreported(FakeDesktop::kGame);
  EXPECT_FALSE(CtrlF1ReachesTheWindow());
  EXPECT_FALSE(desktop.log().empty()) << "the caught press shouted nothing";
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_TRUE(CtrlF1Shouts());

  // Away again, unreported: the first press there is the chat program's.
  desktop.foreground().BringToFrontUnreported(FakeDesktop::kOtherWindow);
  EXPECT_TRUE(CtrlF1ReachesTheWindow());
  EXPECT_TRUE(desktop.log().empty());
  desktop.foreground().BringToFrontUnreported(FakeDesktop::kGame);
  EXPECT_TRUE(CtrlF1Shouts());

  desktop.SetForeground(FakeDesktop::kGame);
  desktop.ui().Click(*w.shoutingSwitch);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.foreground().BringToFrontUnreported(FakeDesktop::kGame);
  EXPECT_TRUE(CtrlF1ReachesTheWindow()) << "caught with shouting off";
  EXPECT_TRUE(desktop.log().empty());
}

// The press is judged on one read of the window in front, and the shout is
// aimed at the window judged: a switch to the chat program right after that
// read (before the press is queued) types nothing there.
TEST_F(ShoutScope, APressJudgedInTheGameIsTypedNowhereElse) {
  SwitchedOnWith(FakeDesktop::kGame);
  ASSERT_EQ(RegisteredSlots(), 2u);

  desktop.foreground().SwitchAfterNextRead(FakeDesktop::kOtherWindow);
  desktop.hotkeys().Press(kCtrl, 112);
  LetGoOfF1();
  EXPECT_EQ(desktop.ArrivedKeys(FakeDesktop::kOtherWindow), std::vector<std::string>{});
  EXPECT_EQ(desktop.ArrivedKeys(FakeDesktop::kGame), std::vector<std::string>{});
}

// Windows removes a hook that answered too slowly, without a word (Wine
// never does: the fake desktop plays it). Put back at the next switch to
// the game, the catching again lets a registered combination go where it
// does not belong, instead of the registration swallowing the press there.
TEST_F(ShoutScope, ACatchingTheSystemRemovedIsPutBackAtTheNextSwitchToTheGame) {
  SwitchedOnWith(FakeDesktop::kGame);
  ASSERT_EQ(RegisteredSlots(), 2u);

  desktop.hotkeys().SystemRemovesCatching();
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.SetForeground(FakeDesktop::kGame);
  ASSERT_EQ(RegisteredSlots(), 2u);
  desktop.foreground().BringToFrontUnreported(FakeDesktop::kOtherWindow);
  EXPECT_TRUE(CtrlF1ReachesTheWindow()) << "the press in the chat program was swallowed";
  EXPECT_TRUE(desktop.log().empty());
}

// Which windows are the game's: each comes to the front in place of the game.
TEST_F(ShoutScope, OnlyTheGamesTopLevelWindowsCount) {
  struct Case {
    const char* name;
    WindowFacts window;
    bool game;
  };
  const Case cases[] = {
      {"classic game", {u"Warcraft III", u"Warcraft III", true}, true},
      {"classic game, any title", {u"Warcraft III", u"", true}, true},
      {"newer client", {u"OsWindow", u"Warcraft III", true}, true},
      {"another game on the newer engine", {u"OsWindow", u"Diablo IV", true}, false},
      {"newer class, title with more", {u"OsWindow", u"Warcraft III - 地图编辑器", true}, false},
      {"browser tab titled like the game", {u"Chrome_WidgetWin_1", u"Warcraft III", true}, false},
      {"class in other letter case", {u"WARCRAFT III", u"Warcraft III", true}, false},
      {"child window of the game's class", {u"Warcraft III", u"Warcraft III", false}, false},
      {"a window that is gone", {}, false},
  };
  PutIni(std::u16string(kTwoSlots) + kOptionOn);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  constexpr WindowId kCandidate = 0x300;
  for (const Case& c : cases) {
    desktop.SetForeground(FakeDesktop::kOtherWindow);
    desktop.foreground().Describe(kCandidate, c.window);
    desktop.SetForeground(kCandidate);
    EXPECT_EQ(RegisteredSlots(), c.game ? 2u : 0u) << c.name;
  }
}

// Switching on still tries every combination at once, with the message of
// any switch-on, whatever is in front; the refused slot waits for the next
// switch-on, as it does in every program, and is not told again by balloon.
TEST_F(ShoutScope, OnASwitchOnConflictShowsTheMessageAsAlways) {
  PutIni(std::u16string(kTwoSlots) + kOptionOn);
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 113);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kHotkeyConflict);
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.slotHotkeys[1]->Text(), u"Ctrl + F2");
  EXPECT_EQ(RegisteredSlots(), 0u);
  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_TRUE(Registered(1));
  EXPECT_FALSE(Registered(2));
  EXPECT_TRUE(CtrlF1Shouts());
  EXPECT_TRUE(Balloons().empty());
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
}

// Taken by another program while the game was away. The game's turn cannot
// tell that from a key the system holds while the game is in front, so the
// next turn outside the game tells: by the tray's balloon, never a box over
// the game, once; tried again at every change.
TEST_F(ShoutScope, ACombinationTakenWhileTheGameWasAwayIsToldOnceAndTriedAgain) {
  MainWindowParts w = SwitchedOnWith(FakeDesktop::kOtherWindow);
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 112);

  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_FALSE(Registered(1));
  EXPECT_TRUE(Registered(2));
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  ASSERT_EQ(Balloons().size(), 1u);
  EXPECT_EQ(Balloons()[0].first, texts::kTakenTitle);
  EXPECT_TRUE(Holds(Balloons()[0].second, u"Ctrl + F1"));
  EXPECT_FALSE(Holds(Balloons()[0].second, u"Ctrl + F2"));
  EXPECT_EQ(w.slotHotkeys[0]->Text(), u"Ctrl + F1");  // kept for the next try
  EXPECT_TRUE(w.shoutingSwitch->Checked());

  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_FALSE(CtrlF1Shouts()) << "the other program's combination was caught in the game";
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_EQ(Balloons().size(), 1u);

  desktop.hotkeys().OtherProgramReleases(kCtrl, 112);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_TRUE(Registered(1));
  EXPECT_TRUE(CtrlF1Shouts());

  // Taken again later: a new stretch, told again.
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 112);
  desktop.SetForeground(FakeDesktop::kGame);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  EXPECT_EQ(Balloons().size(), 2u);
}

// The system holds some keys while the game is in front (PrintScreen and the
// like; Windows only, so shown here): a slot that registered at switch-on
// and is refused only in the game's turn is not told as taken, and is
// caught in the game, whether or not the system tells of every switch.
class ShoutScopeHeldInTheGame : public ShoutScope, public ::testing::WithParamInterface<platform::SwitchNotes> {};

TEST_P(ShoutScopeHeldInTheGame, IsCaughtThereAndNeverToldAsTaken) {
  if (GetParam() == platform::SwitchNotes::Every) desktop.foreground().TellsEverySwitch();
  SwitchedOnWith(FakeDesktop::kOtherWindow);
  desktop.hotkeys().RefusedWhileInFront(FakeDesktop::kGame, kCtrl, 112);
  for (int turn = 0; turn < 3; ++turn) {
    desktop.SetForeground(FakeDesktop::kGame);
    EXPECT_FALSE(Registered(1));
    EXPECT_TRUE(CtrlF1Shouts()) << "in the game, turn " << turn;
    desktop.SetForeground(FakeDesktop::kOtherWindow);
    EXPECT_TRUE(CtrlF1ReachesTheWindow()) << "outside the game, turn " << turn;
  }
  EXPECT_TRUE(Balloons().empty());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Notes, ShoutScopeHeldInTheGame,
                         ::testing::Values(platform::SwitchNotes::Some, platform::SwitchNotes::Every),
                         [](const auto& notes) { return notes.param == platform::SwitchNotes::Some ? "Wine" : "Windows"; });

// Where the system tells of every switch (Windows), the registrations keep
// up by themselves: nothing is caught, so no key the player types waits for
// a hook.
TEST_F(ShoutScope, WhereEverySwitchIsToldNothingIsCaught) {
  desktop.foreground().TellsEverySwitch();
  SwitchedOnWith(FakeDesktop::kOtherWindow);
  desktop.SetForeground(FakeDesktop::kGame);
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_TRUE(CtrlF1Shouts());
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  EXPECT_TRUE(CtrlF1ReachesTheWindow());
  EXPECT_THAT(desktop.hotkeys().calls(), ::testing::Not(::testing::Contains(::testing::StartsWith("catch"))));
}

TEST_F(ShoutScope, TheOptionIsStoredWhenItChangesAndReadAtStart) {
  PutIni(std::u16string(u"[喊话]\nNum=5\nxm1 = 团战\n; 注释\n") + kTwoSlots);
  StartAll();
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  const std::u16string before = IniText().value_or(u"");

  ChooseInTrayMenu(kGameOnly);
  EXPECT_EQ(IniText(), before + u"[Brelvox]\nOnlyInGame=1\n");
  EXPECT_EQ(TipMode(), kTipGameOnly);
  EXPECT_TRUE(ChooseInSwitchMenu(u"")[0].checked);
  EXPECT_TRUE(ChooseInTrayMenu(u"")[1].checked);

  ASSERT_TRUE(window().Close());
  program.reset();
  MainWindowParts w = StartAll();
  EXPECT_EQ(TipMode(), kTipGameOnly);
  EXPECT_TRUE(ChooseInTrayMenu(u"")[1].checked);
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(RegisteredSlots(), 0u);

  std::vector<platform::ShownMenuItem> menu = ChooseInSwitchMenu(kGameOnly);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].caption, kGameOnly);
  EXPECT_EQ(Value(u"Brelvox", u"OnlyInGame"), u"0");
  EXPECT_EQ(TipMode(), kTipEverywhere);
  EXPECT_FALSE(ChooseInTrayMenu(u"")[1].checked);
}

// Changed while shouting is on: taking effect at once, in either direction.
TEST_F(ShoutScope, ChangedWhileShoutingIsOnItTakesEffectAtOnce) {
  PutIni(kTwoSlots);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  desktop.SetForeground(FakeDesktop::kOtherWindow);

  ChooseInSwitchMenu(kGameOnly);
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_FALSE(CtrlF1Shouts());

  // Back to every program: every combination tried at once, as at a switch-on.
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 113);
  ChooseInTrayMenu(kGameOnly);
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kHotkeyConflict);
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_TRUE(Registered(1));
  EXPECT_FALSE(Registered(2));
  EXPECT_TRUE(CtrlF1Shouts());
  EXPECT_EQ(desktop.foreground().watchers(), 0u);
}

TEST_F(ShoutScope, AnOptionThatCannotBeStoredIsToldAndStillHolds) {
  PutIni(kTwoSlots);
  desktop.files().SetReadOnly(kIniPath, true);
  MainWindowParts w = StartAll();
  ChooseInTrayMenu(kGameOnly);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_TRUE(Holds(desktop.messageBoxes().shown()[0].text, u"bvset.ini"));
  EXPECT_TRUE(ChooseInTrayMenu(u"")[1].checked);
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(RegisteredSlots(), 0u);
}

TEST_F(ShoutScope, WithoutNotesOfTheForegroundTheHotkeysStayEverywhereAndThePlayerIsTold) {
  PutIni(std::u16string(kTwoSlots) + kOptionOn);
  desktop.foreground().WatchCannotStart();
  MainWindowParts w = StartAll();
  desktop.SetForeground(FakeDesktop::kOtherWindow);
  desktop.ui().Click(*w.shoutingSwitch);

  EXPECT_EQ(RegisteredSlots(), 2u);
  ASSERT_EQ(Balloons().size(), 1u);
  EXPECT_EQ(Balloons()[0].first, texts::kCannotFollowTitle);
}

TEST_F(ShoutScope, TheUnloadEndsTheWatch) {
  PutIni(std::u16string(kTwoSlots) + kOptionOn);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  ASSERT_NE(desktop.foreground().watchers(), 0u);
  ASSERT_TRUE(window().Close());
  EXPECT_EQ(desktop.foreground().watchers(), 0u);
  desktop.SetForeground(FakeDesktop::kOtherWindow);  // nothing is left to follow it
}

}  // namespace
}  // namespace bv::ui::test
