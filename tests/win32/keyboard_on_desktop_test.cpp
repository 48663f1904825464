// What the real key input does beyond the keyboard contract, into a focused
// stand-in for the game. The user's hands are played by key events injected
// without the keyboard's tag: to the keyboard they are not its own.
#include <gtest/gtest.h>

#include "platform/win32/key_input.h"
#include "platform/win32/keyboard_hook.h"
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
  platform::win32::KeyboardHook hook;
  platform::win32::Win32KeyInput input{hook.tracker()};
};

// Every key the player types waits for every low-level hook: ours is in
// only during a run, and each run's own events pass through it, so it is
// not taken as removed by the system.
TEST_F(KeyboardOnDesktopTest, TheHookIsInOnlyDuringARun) {
  input.PrepareToWatch();
  EXPECT_FALSE(hook.InPlace()) << "in with shouting on, before any shout";
  for (int run = 0; run < 2; ++run) {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send(ChatKey::Enter), SendOutcome::Sent);
    EXPECT_TRUE(hook.InPlace());
    EXPECT_EQ(input.HeldByUser().watch, platform::HeldWatch::Watched);
    keyboard.End();
    EXPECT_FALSE(hook.InPlace()) << "left in after run " << run;
  }
  EXPECT_EQ(game.WaitForKeys(2), (Keys{"Return", "Return"}));
}

// Where the catching needs the hook (Wine, game-only), the watch shares it:
// one hook for both, kept in across a run's end while something is caught.
TEST_F(KeyboardOnDesktopTest, TheWatchSharesTheCatchingsHook) {
  hook.catcher().DeliverTo(game.window());
  hook.catcher().Catch(7, MOD_CONTROL, VK_F9, false, [](platform::WindowId) { return true; });
  ASSERT_TRUE(hook.InPlace());
  input.PrepareToWatch();
  {
    Keyboard keyboard(input);
    EXPECT_EQ(keyboard.Send(ChatKey::Enter), SendOutcome::Sent);
    EXPECT_EQ(input.HeldByUser().watch, platform::HeldWatch::Watched);
  }
  EXPECT_TRUE(hook.InPlace()) << "the run's end took out the catching's hook";
  hook.catcher().StopCatching(7);
  EXPECT_FALSE(hook.InPlace());
  EXPECT_EQ(game.WaitForKeys(1), (Keys{"Return"}));
}

}  // namespace
}  // namespace bv::shout
