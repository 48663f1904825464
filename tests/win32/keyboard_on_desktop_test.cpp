// What the real key input does beyond the keyboard contract, into a focused
// stand-in for the game. The user's hands are played by key events injected
// without the keyboard's tag: to the keyboard they are not its own.
#include <gtest/gtest.h>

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

// The low-level hook costs every key event on the desktop a trip through us:
// it is in place only from the release of a held modifier to the end of the run.
TEST_F(KeyboardOnDesktopTest, HookWatchesOnlyWhileAHeldModifierIsLetGo) {
  UserHolds(game, VK_LCONTROL);
  {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send("{enter}"), SendOutcome::Sent);
    EXPECT_TRUE(input.Watching());
  }
  EXPECT_FALSE(input.Watching());
  EXPECT_TRUE(Down(VK_LCONTROL));
  EXPECT_EQ(game.WaitForKeys(1), (Keys{"Return"}));
}

}  // namespace
}  // namespace bv::shout
