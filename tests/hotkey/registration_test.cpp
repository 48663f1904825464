// Registering the combination system-wide, refusals, and dispatch of presses.
#include "case_name.h"
#include "hotkey/hotkey_fixture.h"

namespace bv::hotkey::test {
namespace {

using platform::HotKeyRegistration;
namespace mod = platform::mod;

std::string W(platform::WindowId window) { return std::to_string(window); }

class Registration : public HotKeyFixture {
 protected:
  HotkeyControl& s1 = Add(u"S1");
  HotkeyControl& s2 = Add(u"S2");
  platform::FakeHotKeys& hotkeys = desktop.hotkeys();
};

TEST_F(Registration, RunModeHasItsOwnHiddenWindowAndNothingRegistered) {
  EXPECT_NE(s1.HotKeyWindow(), platform::kNoWindow);
  EXPECT_NE(s1.HotKeyWindow(), s2.HotKeyWindow());
  EXPECT_TRUE(hotkeys.HasTarget(s1.HotKeyWindow()));
  EXPECT_FALSE(s1.HotKeyEnabled());
  EXPECT_FALSE(hotkeys.IsRegistered(s1.HotKeyWindow(), 1));
  EXPECT_FALSE(desktop.ui().ContextMenuAllowed(BoxOf(s1)));
}

TEST_F(Registration, EnablingRegistersThePlainMaskWithoutRepeatUnderId1) {
  AssignCtrlF1(s1);
  hotkeys.ClearCalls();
  s1.SetHotKeyEnabled(true);
  EXPECT_TRUE(s1.HotKeyEnabled());
  EXPECT_EQ(hotkeys.calls(), std::vector<std::string>{"register " + W(s1.HotKeyWindow()) + " 1 16386 112"});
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
  EXPECT_FALSE(hotkeys.IsRegistered(s1.HotKeyWindow(), 1));
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");
}

TEST_F(Registration, SecondControlWithTheSameCombinationIsRefusedAndKeepsItUntilItIsFree) {
  AssignCtrlF1(s1);
  AssignCtrlF1(s2);
  s1.SetHotKeyEnabled(true);
  s2.SetHotKeyEnabled(true);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  const platform::ShownMessageBox& box = desktop.messageBoxes().shown()[0];
  EXPECT_EQ(box.text, u"热键冲突，请换一个热键。");
  EXPECT_EQ(box.title, u"错误");
  EXPECT_EQ(box.flags, platform::mb::kOk | platform::mb::kIconError);

  EXPECT_FALSE(s2.HotKeyEnabled());
  EXPECT_FALSE(hotkeys.IsRegistered(s2.HotKeyWindow(), 1));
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
  ASSERT_EQ(s1.TryEnable(), EnableOutcome::Refused);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty()) << "the caller tells";
  s1.SetHotKeyEnabled(true);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_FALSE(s1.HotKeyEnabled());
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");

  hotkeys.OtherProgramReleases(mod::kControl, 0x70);
  EXPECT_EQ(s1.TryEnable(), EnableOutcome::Registered);
  EXPECT_TRUE(s1.HotKeyEnabled());
  EXPECT_TRUE(hotkeys.IsRegistered(s1.HotKeyWindow(), 1));
}

TEST_F(Registration, KeyDownWhileRegisteredReleasesBeforeTheNewTextShows) {
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  std::vector<bool> enabledWhenTextChanged;
  BoxOf(s1).on.Change = [&] { enabledWhenTextChanged.push_back(s1.HotKeyEnabled()); };
  Down(s1, 0x74);
  EXPECT_EQ(enabledWhenTextChanged, std::vector<bool>{false});
  EXPECT_FALSE(hotkeys.IsRegistered(s1.HotKeyWindow(), 1));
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
  hotkeys.PostHotKeyMessage(s1.HotKeyWindow());
  EXPECT_EQ(s1Presses, 1);
  for (int i = 0; i < 18; ++i) hotkeys.ElapseTimers();  // 540 ms of quiet
  hotkeys.Press(mod::kControl, 0x70);
  EXPECT_EQ(s1Presses, 2);
}

TEST_F(Dispatch, WaitingForTheReleaseEndsWithTheRegistration) {
  hotkeys.Press(mod::kControl, 0x70);
  hotkeys.ClearCalls();
  s1.SetHotKeyEnabled(false);
  EXPECT_EQ(hotkeys.calls(), (std::vector<std::string>{"unregister " + W(s1.HotKeyWindow()) + " 1",
                                                       "timer " + W(s1.HotKeyWindow()) + " off"}));
  s1.SetHotKeyEnabled(true);
  hotkeys.PostHotKeyMessage(s1.HotKeyWindow());
  EXPECT_EQ(s1Presses, 2);
}

TEST_F(Dispatch, HandlerRunsInsideTheMessage) {
  std::vector<std::string> order;
  s1.on.HotKeyPressed = [&] { order.push_back("pressed"); };
  hotkeys.PostHotKeyMessage(s1.HotKeyWindow());
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"pressed", "after"}));
}

TEST_F(Registration, TerminationUnhooksThenDestroysTheWindowWithoutUnregistering) {
  AssignCtrlF1(s1);
  s1.SetHotKeyEnabled(true);
  platform::WindowId window = s1.HotKeyWindow();
  hotkeys.ClearCalls();
  controls[0]->control.reset();
  EXPECT_EQ(hotkeys.calls(), (std::vector<std::string>{"target " + W(window) + " none", "destroy " + W(window)}));
  EXPECT_FALSE(hotkeys.WindowExists(window));
  AssignCtrlF1(s2);
  s2.SetHotKeyEnabled(true);
  EXPECT_TRUE(s2.HotKeyEnabled());  // the destroyed window took its registration along
}

TEST_F(Registration, DesignModeHasNoWindowAndNoHooks) {
  HotkeyControl& designed = Add(u"S3", {}, false);
  EXPECT_EQ(designed.HotKeyWindow(), platform::kNoWindow);
  EXPECT_TRUE(desktop.ui().ContextMenuAllowed(BoxOf(designed)));
  std::size_t windows = hotkeys.liveWindows();
  controls.back()->control.reset();
  EXPECT_EQ(hotkeys.liveWindows(), windows);
}

TEST_F(Registration, FailedWindowCreationGoesOnWithoutAWindow) {
  hotkeys.FailNextWindow();
  HotkeyControl& s3 = Add(u"S3");
  EXPECT_EQ(s3.HotKeyWindow(), platform::kNoWindow);
  AssignCtrlF1(s3);
  EXPECT_EQ(s3.Text(), u"Ctrl + F1");
}

}  // namespace
}  // namespace bv::hotkey::test
