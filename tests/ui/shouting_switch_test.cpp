// shoutingSwitch: registering the assigned slots, the captions and the locking.
#include <gmock/gmock.h>

#include "texts/interface_texts.h"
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
  std::vector<bool> Locked() {
    std::vector<bool> locked;
    for (auto& key : parts().slotHotkeys) locked.push_back(!key->Enabled());
    return locked;
  }
  const std::vector<bool> kAllLocked = std::vector<bool>(8, true);
  const std::vector<bool> kNoneLocked = std::vector<bool>(8, false);
};

TEST_F(ShoutingSwitch, TickingRegistersEveryAssignedSlotAndLocksTheControls) {
  PutIni(kThreeSlots);
  MainWindowParts w = Start();
  EXPECT_FALSE(desktop.PreparedToWatch());  // nothing a shout needs is started before shouting is on
  desktop.ui().Click(*w.shoutingSwitch);

  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOn);
  EXPECT_TRUE(desktop.PreparedToWatch());
  // The watch of the player's keys is in place only during a shout: every
  // key he types would wait for it.
  EXPECT_FALSE(desktop.WatchingHeldKeys());
  EXPECT_EQ(RegisteredSlots(), 3u);
  EXPECT_EQ(Locked(), kAllLocked);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());

  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_FALSE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOff);
  EXPECT_EQ(RegisteredSlots(), 0u);
  EXPECT_EQ(Locked(), kNoneLocked);
  EXPECT_FALSE(desktop.WatchingHeldKeys());
}

TEST_F(ShoutingSwitch, TickingWithAllSlotsFreeSaysOnAndLocksWhileNothingIsRegistered) {
  MainWindowParts w = Start();
  desktop.ui().Click(*w.shoutingSwitch);
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOn);
  EXPECT_EQ(Locked(), kAllLocked);
  EXPECT_EQ(RegisteredSlots(), 0u);
}

// Another program holds slot 3's combination for a while: the others shout,
// slot 3 keeps it, and the switch-on after the program let go takes it.
TEST_F(ShoutingSwitch, AConflictOnSlot3KeepsItsCombinationAndTheNextSwitchOnTakesIt) {
  PutIni(kThreeSlots);
  desktop.hotkeys().OtherProgramRegisters(kCtrl, 114);
  MainWindowParts w = Start();
  std::vector<bool> lockedWhileTold;
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox&) { lockedWhileTold = Locked(); };

  desktop.ui().Click(*w.shoutingSwitch);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kHotkeyConflict);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].title, texts::kErrorTitle);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].owner, w.window->id());
  EXPECT_EQ(lockedWhileTold, kAllLocked);
  EXPECT_EQ(w.slotHotkeys[2]->Text(), u"Ctrl + F3");
  EXPECT_EQ(w.slotHotkeys[2]->KeyCode(), 114);
  EXPECT_FALSE(SlotRegistered(*w.slotHotkeys[2]));
  EXPECT_EQ(RegisteredSlots(), 2u);
  EXPECT_TRUE(w.shoutingSwitch->Checked());
  EXPECT_EQ(w.shoutingSwitch->Text(), texts::kSwitchOn);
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
  MainWindowParts w = Start();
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
  MainWindowParts w = Start();
  desktop.hotkeys().ClearCalls();
  desktop.ui().Click(*w.shoutingSwitch);

  std::vector<std::u16string> shown;
  for (auto& key : w.slotHotkeys) shown.push_back(key->Text());
  std::vector<std::u16string> expected(8, std::u16string(texts::kNoKey));
  expected[4] = u"F5";
  EXPECT_EQ(shown, expected);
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
  MainWindowParts w = Start();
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
  ASSERT_EQ(w.slotHotkeys[0]->Text(), texts::kNoKey);
  EXPECT_EQ(Value(u"VKCFG", u"S1Text"), texts::kNoKey);
  EXPECT_EQ(Value(u"VKCFG", u"S1KeyCode"), u"0");

  ownMain.reset();  // ended without its unload
  EXPECT_EQ(Value(u"VKCFG", u"S2Text"), u"Ctrl + F2");
  EXPECT_EQ(Value(u"VKCFG", u"S1Text"), texts::kNoKey);
}

}  // namespace
}  // namespace bv::ui::test
