// shoutingSwitch: registering the assigned slots, the captions and the locking.
#include <gmock/gmock.h>

#include "ui/main_window_fixture.h"

namespace bv::ui::test {
namespace {

constexpr unsigned kCtrl = platform::mod::kControl;

// Slots 1, 2 and 3 on Ctrl+F1, Ctrl+F2, Ctrl+F3.
constexpr char16_t kThreeSlots[] =
    u"[VKCFG]\n"
    u"S1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n"
    u"S2Text=Ctrl + F2\nS2KeyCode=113\nS2ModKeyCode=2\n"
    u"S3Text=Ctrl + F3\nS3KeyCode=114\nS3ModKeyCode=2\n";

class ShoutingSwitch : public MainWindowFixture {
 protected:
  std::vector<bool> Locked() const {
    std::vector<bool> locked;
    for (auto& key : main->slotHotkeys) locked.push_back(!key->Enabled());
    return locked;
  }
  const std::vector<bool> kAllLocked = std::vector<bool>(8, true);
  const std::vector<bool> kNoneLocked = std::vector<bool>(8, false);
};

TEST_F(ShoutingSwitch, TickingRegistersEveryAssignedSlotAndLocksTheControls) {
  PutIni(kThreeSlots);
  MainWindow& w = Start();
  EXPECT_FALSE(desktop.PreparedToWatch());  // nothing a shout needs is started before shouting is on
  desktop.ui().Click(*w.shoutingSwitch);

  EXPECT_EQ(w.shoutingSwitch->Value(), 1);
  EXPECT_EQ(w.shoutingSwitch->Text(), u"恭喜, 成功开启游戏中喊话.");
  EXPECT_TRUE(desktop.PreparedToWatch());
  // The watch of the player's keys is in place while shouting is on, and
  // only then: every key he types passes through it.
  EXPECT_TRUE(desktop.WatchingHeldKeys());
  EXPECT_EQ(RegisteredSlots(), 3u);
  EXPECT_EQ(Locked(), kAllLocked);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());

  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(w.shoutingSwitch->Value(), 0);
  EXPECT_EQ(w.shoutingSwitch->Text(), u"开启游戏中喊话");
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_EQ(Locked(), kNoneLocked);
  EXPECT_FALSE(desktop.WatchingHeldKeys());
}

TEST_F(ShoutingSwitch, TickingWithAllSlotsFreeSaysOnAndLocksWhileNothingIsRegistered) {
  MainWindow& w = Start();
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(w.shoutingSwitch->Value(), 1);
  EXPECT_EQ(w.shoutingSwitch->Text(), u"恭喜, 成功开启游戏中喊话.");
  EXPECT_EQ(Locked(), kAllLocked);
  EXPECT_EQ(RegisteredSlots(), 0u);
}

TEST_F(ShoutingSwitch, AConflictOnSlot3ReleasesEverythingClearsSlot3AndASecondTickGoesOnWithout) {
  PutIni(kThreeSlots);
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 114);
  MainWindow& w = Start();

  desktop.ui().Click(*w.shoutingSwitch);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, u"热键冲突，请换一个热键。");
  EXPECT_EQ(desktop.messageBoxes().shown()[0].title, u"错误");
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_EQ(w.slotHotkeys[2]->Text(), u"无");
  EXPECT_EQ(w.slotHotkeys[2]->KeyCode(), 0);
  EXPECT_EQ(w.shoutingSwitch->Value(), 0);
  EXPECT_EQ(w.shoutingSwitch->Text(), u"开启游戏中喊话");
  EXPECT_EQ(Locked(), kNoneLocked);

  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(w.shoutingSwitch->Value(), 1);
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(w.slotHotkeys[0]->HotKeyWindow(), 1));
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(w.slotHotkeys[1]->HotKeyWindow(), 1));
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_EQ(Locked(), kAllLocked);

  // The cleared combination is what the unload stores.
  w.window->Close();
  EXPECT_EQ(Value(u"VKCFG", u"S3Text"), u"无");
  EXPECT_EQ(Value(u"VKCFG", u"S3KeyCode"), u"0");
}

TEST_F(ShoutingSwitch, TwoSlotsOnTheSameCombinationEndOffWithTheLaterOneCleared) {
  PutIni(u"[VKCFG]\nS2Text=Ctrl + F1\nS2KeyCode=112\nS2ModKeyCode=2\n"
         u"S5Text=Ctrl + F1\nS5KeyCode=112\nS5ModKeyCode=2\n"
         u"S7Text=Ctrl + F7\nS7KeyCode=118\nS7ModKeyCode=2\n");
  MainWindow& w = Start();
  desktop.hotkeys().ClearCalls();
  desktop.ui().Click(*w.shoutingSwitch);

  EXPECT_EQ(w.slotHotkeys[1]->Text(), u"Ctrl + F1");
  EXPECT_EQ(w.slotHotkeys[4]->Text(), u"无");
  EXPECT_EQ(w.shoutingSwitch->Value(), 0);
  EXPECT_EQ(RegisteredSlots(), 0u);
  // Slot 7, after the refused one, was never tried.
  for (const std::string& call : desktop.hotkeys().calls()) {
    EXPECT_EQ(call.find(" 118"), std::string::npos) << call;
  }
}

}  // namespace
}  // namespace bv::ui::test
