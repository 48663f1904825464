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

  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), u"恭喜, 成功开启游戏中喊话.");
  EXPECT_TRUE(desktop.PreparedToWatch());
  // The watch of the player's keys is in place only during a shout: every
  // key he types would wait for it.
  EXPECT_FALSE(desktop.WatchingHeldKeys());
  EXPECT_EQ(RegisteredSlots(), 3u);
  EXPECT_EQ(Locked(), kAllLocked);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());

  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_FALSE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), u"开启游戏中喊话");
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_EQ(Locked(), kNoneLocked);
  EXPECT_FALSE(desktop.WatchingHeldKeys());
}

TEST_F(ShoutingSwitch, TickingWithAllSlotsFreeSaysOnAndLocksWhileNothingIsRegistered) {
  MainWindow& w = Start();
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), u"恭喜, 成功开启游戏中喊话.");
  EXPECT_EQ(Locked(), kAllLocked);
  EXPECT_EQ(RegisteredSlots(), 0u);
}

// Another program holds slot 3's combination for a while: the others shout,
// slot 3 keeps it, and the switch-on after the program let go takes it.
TEST_F(ShoutingSwitch, AConflictOnSlot3KeepsItsCombinationAndTheNextSwitchOnTakesIt) {
  PutIni(kThreeSlots);
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 114);
  MainWindow& w = Start();
  std::vector<bool> lockedWhileTold;
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox&) { lockedWhileTold = Locked(); };

  desktop.ui().Click(*w.shoutingSwitch);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, u"热键冲突，请换一个热键。");
  EXPECT_EQ(desktop.messageBoxes().shown()[0].title, u"错误");
  EXPECT_EQ(desktop.messageBoxes().shown()[0].owner, w.window->id());
  EXPECT_EQ(lockedWhileTold, kAllLocked);
  EXPECT_EQ(w.slotHotkeys[2]->Text(), u"Ctrl + F3");
  EXPECT_EQ(w.slotHotkeys[2]->KeyCode(), 114);
  EXPECT_FALSE(SlotRegistered(*w.slotHotkeys[2]));
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), u"恭喜, 成功开启游戏中喊话.");
  EXPECT_EQ(Locked(), kAllLocked);

  desktop.hotkeys().OtherProgramReleases(kCtrl, 114);
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(RegisteredSlots(), 0u);
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(RegisteredSlots(), 3u);

  w.window->Close();
  EXPECT_EQ(Value(u"VKCFG", u"S3Text"), u"Ctrl + F3");
  EXPECT_EQ(Value(u"VKCFG", u"S3KeyCode"), u"114");
  EXPECT_EQ(Value(u"VKCFG", u"S3ModKeyCode"), u"2");
}

// Every slot is tried; several refusals are told once.
TEST_F(ShoutingSwitch, RefusedSlotsAreToldOnceAndTheOthersShout) {
  PutIni(u"[VKCFG]\nS2Text=Ctrl + F1\nS2KeyCode=112\nS2ModKeyCode=2\n"
         u"S5Text=Ctrl + F1\nS5KeyCode=112\nS5ModKeyCode=2\n"
         u"S6Text=Ctrl + F6\nS6KeyCode=117\nS6ModKeyCode=2\n"
         u"S7Text=Ctrl + F7\nS7KeyCode=118\nS7ModKeyCode=2\n");
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 117);
  MainWindow& w = Start();
  desktop.ui().Click(*w.shoutingSwitch);

  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(w.slotHotkeys[4]->Text(), u"Ctrl + F1");
  EXPECT_EQ(w.slotHotkeys[5]->Text(), u"Ctrl + F6");
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  std::vector<bool> registered;
  for (auto& key : w.slotHotkeys) registered.push_back(SlotRegistered(*key));
  EXPECT_EQ(registered, (std::vector<bool>{false, true, false, false, false, false, true, false}));
}

// Combinations the box would refuse, put into the file by hand, are never
// registered: a registered Enter would be taken from every program.
TEST_F(ShoutingSwitch, CombinationsTheBoxRefusesAreNotRegisteredFromTheFile) {
  PutIni(u"[VKCFG]\nS1Text=Enter\nS1KeyCode=13\nS1ModKeyCode=0\n"
         u"S2Text=Ctrl + V\nS2KeyCode=86\nS2ModKeyCode=2\n"
         u"S3Text=Esc\nS3KeyCode=27\nS3ModKeyCode=0\n"
         u"S4Text=Ctrl + F1\nS4KeyCode=112\nS4ModKeyCode=64\n"
         u"S5Text=F5\nS5KeyCode=116\nS5ModKeyCode=0\n");
  MainWindow& w = Start();
  desktop.hotkeys().ClearCalls();
  desktop.ui().Click(*w.shoutingSwitch);

  std::vector<std::u16string> shown;
  for (auto& key : w.slotHotkeys) shown.push_back(key->Text());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"无", u"无", u"无", u"无", u"F5", u"无", u"无", u"无"}));
  std::vector<std::string> registered;
  for (const std::string& call : desktop.hotkeys().calls()) {
    if (call.rfind("register ", 0) == 0) registered.push_back(call.substr(call.rfind(' ') + 1));
  }
  EXPECT_EQ(registered, std::vector<std::string>{"116"});
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

// Stored when it changes, not only at exit: a program ended without its
// unload keeps what the player assigned.
TEST_F(ShoutingSwitch, AnAssignedCombinationIsInTheFileBeforeAnyExit) {
  PutIni(u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n");
  MainWindow& w = Start();
  EXPECT_EQ(Value(u"VKCFG", u"S8Text"), std::nullopt) << "the start stores nothing";
  platform::TextBox& s2 = SlotHotkeyBox(2);
  desktop.ui().Click(s2);
  desktop.ui().KeyDown(s2, 0x11);
  EXPECT_EQ(Value(u"VKCFG", u"S2Text"), std::nullopt) << "a modifier held alone is no combination yet";
  desktop.ui().KeyDown(s2, 0x71);
  desktop.ui().KeyUp(s2, 0x71);
  desktop.ui().KeyUp(s2, 0x11);
  EXPECT_EQ(Value(u"VKCFG", u"S2Text"), u"Ctrl + F2");
  EXPECT_EQ(Value(u"VKCFG", u"S2KeyCode"), u"113");
  EXPECT_EQ(Value(u"VKCFG", u"S2ModKeyCode"), u"2");

  platform::TextBox& s1 = SlotHotkeyBox(1);
  desktop.ui().KeyDown(s1, 0x12);
  desktop.ui().KeyUp(s1, 0x12);
  ASSERT_EQ(w.slotHotkeys[0]->Text(), u"无");
  EXPECT_EQ(Value(u"VKCFG", u"S1Text"), u"无");
  EXPECT_EQ(Value(u"VKCFG", u"S1KeyCode"), u"0");

  main.reset();  // ended without its unload
  EXPECT_EQ(Value(u"VKCFG", u"S2Text"), u"Ctrl + F2");
  EXPECT_EQ(Value(u"VKCFG", u"S1Text"), u"无");
}

}  // namespace
}  // namespace bv::ui::test
