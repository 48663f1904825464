// The tray icon: its tip, its life beside the main window, the decode of
// its mouse events, its menu and hiding to it.
#include <gmock/gmock.h>

#include <vector>

#include "case_name.h"
#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/tray_fixture.h"

namespace bv::ui::test {
namespace {

namespace mm = platform::mouse_message;
using platform::WindowState;

class Tray : public TrayFixture {};

TEST_F(Tray, LoadShowsTheWindowsIconWithTheTip) {
  StartAll();

  ASSERT_NE(Icon(), nullptr);
  EXPECT_EQ(Icon()->tip, std::u16string(texts::kNameAndVersion) + std::u16string(texts::kTipEverywhere) +
                             std::u16string(texts::kTipSchemeLead) + settings::DefaultSchemeName(1));
  EXPECT_EQ(desktop.tray().ShownCount(), 1u);
}

TEST_F(Tray, UnloadRemovesTheIconAndStopsListening) {
  StartAll();
  ASSERT_TRUE(window().Close());

  EXPECT_EQ(Icon(), nullptr);
  EXPECT_EQ(desktop.tray().ListenerCount(), 0u);
  EXPECT_THAT(desktop.tray().log(), ::testing::Contains(::testing::StartsWith("remove")));
  EXPECT_THAT(desktop.tray().log(), ::testing::Not(::testing::Contains(::testing::HasSubstr("refused"))));
}

TEST_F(Tray, ARecreatedNotificationAreaGetsTheIconBack) {
  StartAll();
  desktop.tray().RecreateTaskbar();

  ASSERT_NE(Icon(), nullptr);
  EXPECT_EQ(Icon()->tip, std::u16string(texts::kNameAndVersion) + std::u16string(texts::kTipEverywhere) +
                             std::u16string(texts::kTipSchemeLead) + settings::DefaultSchemeName(1));
  window().Hide();
  EXPECT_TRUE(OnIcon(mm::kLeftDown));
  EXPECT_TRUE(window().Visible());
}

// Windows holds balloons back during a full-screen game: a failed shout is
// heard too, once per cause at a time as it is shown.
TEST_F(Tray, AFailedShoutIsABalloonWithTheWarningSound) {
  PutIni(u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n");
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  w.slotTexts[0]->SetText(u"gg");
  desktop.GameIntegrity(platform::Integrity::Higher);

  for (int press = 0; press < 2; ++press) {
    desktop.hotkeys().Press(platform::mod::kControl, 112);
    desktop.hotkeys().Release(112);
  }

  EXPECT_EQ(desktop.tray().balloons().size(), 1u);
  EXPECT_EQ(desktop.tray().warningSounds(), 1u);
}

TEST_F(Tray, ARecreatedNotificationAreaAfterTheUnloadShowsNoIcon) {
  StartAll();
  ASSERT_TRUE(window().Close());
  desktop.tray().RecreateTaskbar();

  EXPECT_EQ(desktop.tray().ShownCount(), 0u);
}

// At logon the program may start before the notification area exists.
TEST_F(Tray, AnIconRefusedAtLoadIsAddedWhenTheNotificationAreaAppears) {
  desktop.tray().FailAdds(true);
  MainWindowParts w = StartAll();
  EXPECT_EQ(Icon(), nullptr);
  EXPECT_EQ(w.schemeList->Selected(), 0);
  EXPECT_EQ(desktop.webBrowsers().views().size(), 1u) << "a refused icon held up the banner";
  EXPECT_FALSE(AsksBeforeClosing());

  desktop.tray().FailAdds(false);
  desktop.tray().RecreateTaskbar();
  EXPECT_NE(Icon(), nullptr);
}

enum class Start { Shown, Minimized, Hidden, HiddenMinimized };

struct DecodeCase {
  std::string name;
  Start start;
  std::uint32_t message;
  bool visible;  // afterwards
  WindowState state;
  bool active;
};

class TrayDecode : public TrayFixture, public ::testing::WithParamInterface<DecodeCase> {};

std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases = {
      {"ShownLeftDownHides", Start::Shown, mm::kLeftDown, false, WindowState::Normal, false},
      {"MinimizedLeftDownHides", Start::Minimized, mm::kLeftDown, false, WindowState::Minimized, false},
      {"HiddenLeftDownShowsWithFocus", Start::Hidden, mm::kLeftDown, true, WindowState::Normal, true},
      {"HiddenMinimizedLeftDownShowsNormalWithFocus", Start::HiddenMinimized, mm::kLeftDown, true,
       WindowState::Normal, true},
  };
  struct Ignored {
    const char* name;
    std::uint32_t message;
  };
  const Ignored ignored[] = {{"LeftUp", mm::kLeftUp},
                             {"Move", mm::kMove},
                             {"LeftDoubleClick", mm::kLeftDoubleClick},
                             {"RightUp", mm::kRightUp},
                             {"RightDoubleClick", mm::kRightDoubleClick},
                             {"MiddleDown", 0x207}};
  struct Initial {
    const char* name;
    Start start;
    bool visible;
    WindowState state;
  };
  const Initial initials[] = {{"Shown", Start::Shown, true, WindowState::Normal},
                              {"Minimized", Start::Minimized, true, WindowState::Minimized},
                              {"Hidden", Start::Hidden, false, WindowState::Normal}};
  for (const Initial& initial : initials) {
    for (const Ignored& event : ignored) {
      cases.push_back({std::string(initial.name) + event.name + "DoesNothing", initial.start, event.message,
                       initial.visible, initial.state, false});
    }
  }
  return cases;
}

TEST_P(TrayDecode, ActsOnTheMouseMessageAlone) {
  const DecodeCase& c = GetParam();
  StartAll();
  if (c.start == Start::Minimized || c.start == Start::HiddenMinimized) window().SetState(WindowState::Minimized);
  if (c.start == Start::Hidden || c.start == Start::HiddenMinimized) window().Hide();
  ASSERT_FALSE(Active());

  ASSERT_TRUE(OnIcon(c.message));

  EXPECT_EQ(window().Visible(), c.visible);
  EXPECT_EQ(window().State(), c.state);
  EXPECT_EQ(Active(), c.active);
  EXPECT_NE(Icon(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Events, TrayDecode, ::testing::ValuesIn(DecodeCases()), bv::test::CaseName());

TEST_F(Tray, ADoubleClickTogglesOnce) {
  StartAll();
  for (std::uint32_t message : {mm::kLeftDown, mm::kLeftUp, mm::kLeftDoubleClick, mm::kLeftUp}) OnIcon(message);

  EXPECT_FALSE(window().Visible());
}

TEST_F(Tray, AMinimizedWindowHiddenByTheIconComesBackNormal) {
  StartAll();
  window().SetState(WindowState::Minimized);
  OnIcon(mm::kLeftDown);
  OnIcon(mm::kLeftDown);

  EXPECT_TRUE(window().Visible());
  EXPECT_EQ(window().State(), WindowState::Normal);
  EXPECT_TRUE(Active());
}

TEST_F(Tray, RightButtonOpensTheMenuWhoseFirstItemToggles) {
  StartAll();
  desktop.ui().ChooseInNextPopup(std::u16string(texts::kShowHideCaption));
  OnIcon(mm::kRightDown);
  EXPECT_FALSE(window().Visible());

  desktop.ui().ChooseInNextPopup(std::u16string(texts::kShowHideCaption));
  OnIcon(mm::kRightDown);
  EXPECT_TRUE(window().Visible());
  EXPECT_TRUE(Active());
}

TEST_F(Tray, AMenuLeftWithoutAChoiceChangesNothing) {
  StartAll();
  desktop.ui().ChooseInNextPopup(u"");
  OnIcon(mm::kRightDown);

  EXPECT_TRUE(window().Visible());
  EXPECT_NE(Icon(), nullptr);
}

TEST_F(Tray, TheMenusExitClosesTheCommandReferenceThenTheMainWindow) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  ASSERT_TRUE(program->commandReference().IsOpen());

  desktop.ui().ChooseInNextPopup(std::u16string(texts::kExitItemCaption));
  OnIcon(mm::kRightDown);

  EXPECT_FALSE(program->commandReference().IsOpen());
  EXPECT_FALSE(window().Visible());
  EXPECT_EQ(Icon(), nullptr);
  EXPECT_TRUE(desktop.ui().quitRequested());
}

TEST_F(Tray, TheMenusExitWhileHiddenWithUnsavedTextsAsksAndNoKeepsEverything) {
  MainWindowParts w = StartAll();
  desktop.ui().Type(*w.slotTexts[0], u"x");
  desktop.ui().Click(*w.toTrayButton);
  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::No);

  desktop.ui().ChooseInNextPopup(std::u16string(texts::kExitItemCaption));
  OnIcon(mm::kRightDown);

  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_FALSE(window().Visible());
  EXPECT_NE(Icon(), nullptr);
  EXPECT_FALSE(desktop.ui().quitRequested());
}

TEST_F(Tray, MinimizeToTrayHidesAndTheIconBringsTheWindowBack) {
  MainWindowParts w = StartAll();
  EXPECT_EQ(w.toTrayButton->Text(), texts::kToTrayButtonCaption);
  desktop.ui().Click(*w.toTrayButton);
  EXPECT_FALSE(window().Visible());
  EXPECT_NE(Icon(), nullptr);

  OnIcon(mm::kLeftDown);
  EXPECT_TRUE(window().Visible());
  EXPECT_TRUE(Active());
}

}  // namespace
}  // namespace bv::ui::test
