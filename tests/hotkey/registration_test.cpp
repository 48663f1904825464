// Registering the combination system-wide, refusals, and dispatch of presses.
#include "case_name.h"
#include "hotkey/hotkey_fixture.h"

namespace bv::hotkey::test {
namespace {

using platform::HotKeyRegistration;
namespace mod = platform::mod;

// The hidden window gives ids in the order the controls attach to it.
constexpr int kS1Id = 1, kS2Id = 2;

class Registration : public HotKeyFixture {
 protected:
  HotkeyControl& s1 = Add(u"S1");
  HotkeyControl& s2 = Add(u"S2");
  platform::FakeHotKeys& hotkeys = desktop.hotkeys();
};

TEST_F(Registration, RunModeAttachesEachControlToTheOneHiddenWindowAndRegistersNothing) {
  EXPECT_TRUE(hotkeys.WindowExists());
  EXPECT_EQ(hotkeys.calls(), (std::vector<std::string>{"attach 1", "attach 2"}));
  EXPECT_FALSE(s1.HotKeyEnabled());
  EXPECT_FALSE(desktop.ui().ContextMenuAllowed(BoxOf(s1)));
}

TEST_F(Registration, EnablingRegistersThePlainMaskWithoutRepeatUnderTheControlsId) {
  AssignCtrlF1(s1);
  hotkeys.ClearCalls();
  s1.SetHotKeyEnabled(true);
  EXPECT_TRUE(s1.HotKeyEnabled());
  EXPECT_EQ(hotkeys.calls(), std::vector<std::string>{"register 1 16386 112"});
  EXPECT_EQ(s1.ModKeyCode(), 2);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

TEST_F(Registration, SettingTheSameValueAgainCallsNothing) {
  s1.SetHotKeyEnabled(false);
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  hotkeys.ClearCalls();
  s1.SetHotKeyEnabled(true);
  EXPECT_TRUE(hotkeys.calls().empty());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_TRUE(s1.HotKeyEnabled());
}

TEST_F(Registration, DisablingReleases) {
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  s1.SetHotKeyEnabled(false);
  EXPECT_FALSE(s1.HotKeyEnabled());
  EXPECT_FALSE(hotkeys.IsRegistered(mod::kControl, 0x70));
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");
}

TEST_F(Registration, SecondControlWithTheSameCombinationIsRefusedAndKeepsItUntilItIsFree) {
  AssignCtrlF1(s1);
  AssignCtrlF1(s2);
  s1.SetHotKeyEnabled(true);
  s2.SetHotKeyEnabled(true);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  const platform::ShownMessageBox& box = desktop.messageBoxes().shown()[0];
  EXPECT_EQ(box.text, texts::kHotkeyConflict);
  EXPECT_EQ(box.title, texts::kErrorTitle);
  EXPECT_EQ(box.flags, platform::mb::kOk | platform::mb::kIconError);

  EXPECT_FALSE(s2.HotKeyEnabled());
  int s2Presses = 0;
  s2.on.HotKeyPressed = [&] { ++s2Presses; };
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(s2Presses, 0);
  hotkeys.Release(0x70);
  EXPECT_EQ(s2.Text(), u"Ctrl + F1");
  EXPECT_EQ(s2.KeyCode(), 0x70);
  EXPECT_EQ(s2.ModKeyCode(), 2);
  EXPECT_TRUE(s1.HotKeyEnabled());

  s1.SetHotKeyEnabled(false);
  s2.SetHotKeyEnabled(true);
  EXPECT_TRUE(s2.HotKeyEnabled());
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
}

TEST_F(Registration, CombinationHeldByAnotherProgramForAWhileIsRefusedThenTaken) {
  hotkeys.OtherProgramRegisters(mod::kControl, 0x70);
  AssignCtrlF1(s1);
  ASSERT_EQ(s1.TryEnable(), platform::HotKeyRegistration::Conflict);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty()) << "the caller tells";
  s1.SetHotKeyEnabled(true);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_FALSE(s1.HotKeyEnabled());
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");

  hotkeys.OtherProgramReleases(mod::kControl, 0x70);
  EXPECT_EQ(s1.TryEnable(), platform::HotKeyRegistration::Registered);
  EXPECT_TRUE(s1.HotKeyEnabled());
  EXPECT_TRUE(hotkeys.IsRegistered(mod::kControl, 0x70));
}

TEST_F(Registration, KeyDownWhileRegisteredReleasesBeforeTheNewTextShows) {
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  std::vector<bool> enabledWhenTextChanged;
  BoxOf(s1).on.TextChanged = [&] { enabledWhenTextChanged.push_back(s1.HotKeyEnabled()); };
  Down(s1, 0x74);
  EXPECT_EQ(enabledWhenTextChanged, std::vector<bool>{false});
  EXPECT_FALSE(hotkeys.IsRegistered(mod::kControl, 0x70));
  int presses = 0;
  s1.on.HotKeyPressed = [&] { ++presses; };
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(presses, 0);
}

class Dispatch : public Registration {
 protected:
  void SetUp() override {
    AssignCtrlF1(s1);
    s1.SetHotKeyEnabled(true);
    Down(s2, 0x74);
    s2.SetHotKeyEnabled(true);
    s1.on.HotKeyPressed = [&] { ++s1Presses; };
    s2.on.HotKeyPressed = [&] { ++s2Presses; };
  }
  int s1Presses = 0, s2Presses = 0;
};

TEST_F(Dispatch, EachPressRaisesOnceOnTheControlThatRegisteredIt) {
  hotkeys.Press(mod::kControl, 0x70);
  hotkeys.ElapseTimers();
  hotkeys.Release(0x70);
  hotkeys.ElapseTimers();
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(s1Presses, 2);
  EXPECT_EQ(s2Presses, 0);
}

TEST_F(Dispatch, HeldKeyRaisesOnceEvenWhereRepeatsAreDelivered) {
  hotkeys.SetRepeatsIgnoreNoRepeat(true);
  hotkeys.Press(mod::kControl, 0x70);
  for (int i = 0; i < 5; ++i) {
    hotkeys.ElapseTimers();
    hotkeys.Repeat(mod::kControl, 0x70);
  }
  EXPECT_EQ(s1Presses, 1);
  hotkeys.Release(0x70);
  hotkeys.ElapseTimers();
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(s1Presses, 2);
}

// As under Wine: the key that fired the hotkey reads as up until it repeats.
TEST_F(Dispatch, HeldKeyRaisesOnceWhereItsStateShowsLate) {
  hotkeys.SetRepeatsIgnoreNoRepeat(true);
  hotkeys.SetKeyStateLagsBehindHotKey(true);
  hotkeys.Press(mod::kControl, 0x70);
  for (int i = 0; i < 16; ++i) hotkeys.ElapseTimers();  // the repeat delay
  for (int i = 0; i < 5; ++i) {
    hotkeys.Repeat(mod::kControl, 0x70);
    hotkeys.ElapseTimers();
  }
  EXPECT_EQ(s1Presses, 1);
  hotkeys.Release(0x70);
  hotkeys.ElapseTimers();
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(s1Presses, 2);
}

TEST_F(Dispatch, TapNeverSeenDownCountsAgainAfterThePauseOfTheRepeatDelay) {
  hotkeys.SetKeyStateLagsBehindHotKey(true);
  hotkeys.Press(mod::kControl, 0x70);
  hotkeys.Release(0x70);
  for (int i = 0; i < 17; ++i) hotkeys.ElapseTimers();  // 510 ms: a repeat could still come
  hotkeys.PostHotKeyMessage(kS1Id);
  EXPECT_EQ(s1Presses, 1);
  for (int i = 0; i < 18; ++i) hotkeys.ElapseTimers();  // 540 ms of quiet
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(s1Presses, 2);
}

TEST_F(Dispatch, WaitingForTheReleaseEndsWithTheRegistration) {
  hotkeys.Press(mod::kControl, 0x70);
  hotkeys.ClearCalls();
  s1.SetHotKeyEnabled(false);
  EXPECT_EQ(hotkeys.calls(), (std::vector<std::string>{"unregister 1", "timer 1 off"}));
  s1.SetHotKeyEnabled(true);
  hotkeys.PostHotKeyMessage(kS1Id);
  EXPECT_EQ(s1Presses, 2);
}

TEST_F(Dispatch, HandlerRunsInsideTheMessage) {
  std::vector<std::string> order;
  s1.on.HotKeyPressed = [&] { order.push_back("pressed"); };
  hotkeys.PostHotKeyMessage(kS1Id);
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"pressed", "after"}));
}

// The id's registration and timer end with it; the window stays for the others.
TEST_F(Registration, TerminationDetachesTheControlsIdOnly) {
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  hotkeys.ClearCalls();
  controls[0]->control.reset();
  EXPECT_EQ(hotkeys.calls(), std::vector<std::string>{"detach 1"});
  EXPECT_FALSE(hotkeys.HasTarget(kS1Id));
  EXPECT_TRUE(hotkeys.HasTarget(kS2Id));
  AssignCtrlF1(s2);
  s2.SetHotKeyEnabled(true);
  EXPECT_TRUE(s2.HotKeyEnabled());  // the detached id took its registration along
}

TEST_F(Registration, DesignModeAttachesNothingAndHooksNothing) {
  hotkeys.ClearCalls();
  HotkeyControl& designed = Add(u"S3", {}, false);
  EXPECT_TRUE(desktop.ui().ContextMenuAllowed(BoxOf(designed)));
  controls.back()->control.reset();
  EXPECT_TRUE(hotkeys.calls().empty());
}

// A hidden window that cannot be made: the controls still capture and show
// combinations; a switch-on is refused as for a combination that is taken.
class HotKeyWithoutWindow : public HotKeyFixture {};

TEST_F(HotKeyWithoutWindow, CapturesAndShowsButRegistersNothing) {
  desktop.hotkeys().FailNextWindow();
  HotkeyControl& s1 = Add(u"S1");
  AssignCtrlF1(s1);
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");
  EXPECT_EQ(s1.TryEnable(), platform::HotKeyRegistration::Failed);
  EXPECT_FALSE(desktop.hotkeys().IsRegistered(mod::kControl, 0x70));
}

}  // namespace
}  // namespace bv::hotkey::test
