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

// The hook goes in when shouting is switched on and stays across runs, so
// that no shout waits for it; each run's own events pass through it, so it
// is not taken as removed by the system.
TEST_F(KeyboardOnDesktopTest, HookStaysFromPrepareToStopAndSeesOurEvents) {
  EXPECT_FALSE(input.Watching());
  input.PrepareToWatch();
  EXPECT_TRUE(input.Watching());
  for (int run = 0; run < 2; ++run) {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send("{enter}"), SendOutcome::Sent);
    EXPECT_EQ(input.HeldByUser().watch, platform::HeldWatch::Watched);
  }
  EXPECT_TRUE(input.Watching());
  EXPECT_EQ(game.WaitForKeys(2), (Keys{"Return", "Return"}));
  input.StopWatching();
  EXPECT_FALSE(input.Watching());
}

}  // namespace
}  // namespace bv::shout
