// The shout's keyboard over the real input, into a focused stand-in for the
// game. The user's hands are played by key events injected
// without the keyboard's tag: to the keyboard they are not its own.
#include <gtest/gtest.h>

#include <thread>

#include "case_name.h"
#include "platform/win32/key_input.h"
#include "shout/keyboard.h"
#include "win32/game_window.h"

namespace bv::shout {
namespace {

using Keys = std::vector<std::string>;

void UsersKey(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ::SendInput(1, &in, sizeof in);
}

bool Down(WORD vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; }

// The user presses a key and keeps it. Under Wine a window that has just got
// the focus brings the key state in line with the X server's when it handles
// the focus, which would undo a key pressed before: the stand-in's thread
// goes past what it has pending first.
void UserHolds(test::GameWindow& game, WORD vk) {
  game.WaitForKeys(0, 0);
  UsersKey(vk, true);
}

class KeyboardOnDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.focused()) << "the stand-in did not get the focus"; }
  void TearDown() override {
    for (WORD vk : {VK_LCONTROL, VK_LSHIFT}) {
      if (Down(vk)) UsersKey(vk, false);
    }
  }
  test::GameWindow game;
  platform::win32::Win32KeyInput input;
};

TEST_F(KeyboardOnDesktopTest, NoHookWhenNothingIsHeld) {
  EXPECT_FALSE(input.Watching());
  {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send("{enter}"), SendOutcome::Sent);
    EXPECT_EQ(keyboard.Send("^v"), SendOutcome::Sent);
    EXPECT_FALSE(input.Watching());
  }
  EXPECT_EQ(game.WaitForKeys(2), (Keys{"Return", "Ctrl+V"}));
  EXPECT_FALSE(Down(VK_LCONTROL));
}

// Ctrl held since the hotkey; between the run's two sends the user may let
// go of it, and may press Shift.
struct HeldCase {
  const char* name;
  bool letGoOfCtrl;
  bool pressShift;
};

class HeldDuringRunTest : public KeyboardOnDesktopTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldDuringRunTest, LetGoOnceAndPutBackAtTheEndOnlyIfStillHeld) {
  const HeldCase& c = GetParam();
  UserHolds(game, VK_LCONTROL);
  {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send("{enter}"), SendOutcome::Sent);
    // Watched from the first release to the end of the run; not put back
    // between the sends.
    EXPECT_TRUE(input.Watching());
    EXPECT_FALSE(Down(VK_LCONTROL));
    if (c.letGoOfCtrl) UsersKey(VK_LCONTROL, false);
    if (c.pressShift) UsersKey(VK_LSHIFT, true);
    EXPECT_EQ(keyboard.Send("{esc}"), SendOutcome::Sent);
    EXPECT_TRUE(input.WaitUntilTaken(reinterpret_cast<platform::WindowId>(game.window())));
    EXPECT_FALSE(Down(VK_LCONTROL));
    EXPECT_FALSE(Down(VK_LSHIFT));
  }
  EXPECT_FALSE(input.Watching());
  EXPECT_EQ(game.WaitForKeys(2), (Keys{"Return", "Escape"}));
  EXPECT_EQ(Down(VK_LCONTROL), !c.letGoOfCtrl);
  EXPECT_EQ(Down(VK_LSHIFT), c.pressShift);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldDuringRunTest,
                         ::testing::Values(HeldCase{"StillHeld", false, false},
                                           HeldCase{"CtrlLetGo", true, false},
                                           HeldCase{"ShiftPressed", false, true},
                                           HeldCase{"CtrlLetGoShiftPressed", true, true}),
                         test::CaseName());

// An Alt held since the hotkey: the mask key goes before our release of it
// and after we press it back, so that neither release opens a menu bar.
TEST_F(KeyboardOnDesktopTest, AltPressedBackIsMasked) {
  UserHolds(game, VK_LMENU);
  {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send("{enter}"), SendOutcome::Sent);
  }
  EXPECT_TRUE(Down(VK_LMENU));
  UsersKey(VK_LMENU, false);
  EXPECT_EQ(game.WaitForKeys(3), (Keys{"Alt+Mask", "Return", "Alt+Mask"}));
}

}  // namespace
}  // namespace bv::shout
