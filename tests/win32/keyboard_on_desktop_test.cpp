// The keyboard's runs of sends through the real input, into a focused
// stand-in for the game. The user's hands are played by key events injected
// without the keyboard's tag: to the keyboard they are not its own.
#include <gtest/gtest.h>

#include <thread>

#include "case_name.h"
#include "platform/win32/handles.h"
#include "platform/win32/keyboard.h"
#include "win32/game_window.h"

namespace bv::platform::win32 {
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
  Win32Keyboard keyboard;
};

TEST_F(KeyboardOnDesktopTest, NoHookWhenNothingIsHeld) {
  EXPECT_FALSE(keyboard.WatchingModifiers());
  {
    KeyRun run(keyboard);
    EXPECT_EQ(keyboard.Send("{enter}", false), SendOutcome::Sent);
    EXPECT_EQ(keyboard.Send("^v", true), SendOutcome::Sent);
    EXPECT_FALSE(keyboard.WatchingModifiers());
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
    KeyRun run(keyboard);
    EXPECT_EQ(keyboard.Send("{enter}", false), SendOutcome::Sent);
    // Watched from the first release to the end of the run; not put back
    // between the sends.
    EXPECT_TRUE(keyboard.WatchingModifiers());
    EXPECT_FALSE(Down(VK_LCONTROL));
    if (c.letGoOfCtrl) UsersKey(VK_LCONTROL, false);
    if (c.pressShift) UsersKey(VK_LSHIFT, true);
    EXPECT_EQ(keyboard.Send("{esc}", true), SendOutcome::Sent);
    EXPECT_FALSE(Down(VK_LCONTROL));
    EXPECT_FALSE(Down(VK_LSHIFT));
  }
  EXPECT_FALSE(keyboard.WatchingModifiers());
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

TEST_F(KeyboardOnDesktopTest, SendOutsideARunPutsBackWhatIsStillHeld) {
  UserHolds(game, VK_LCONTROL);
  EXPECT_EQ(keyboard.Send("{enter}", true), SendOutcome::Sent);
  EXPECT_TRUE(Down(VK_LCONTROL));
  EXPECT_FALSE(keyboard.WatchingModifiers());
  EXPECT_EQ(game.WaitForKeys(1), (Keys{"Return"}));
}

// Another program's message to our window (under Wine the game's paste asks
// the clipboard's owner) is answered by the next send, not only once the
// shout is over and the message loop runs again.
TEST_F(KeyboardOnDesktopTest, SendAnswersAMessageWaitingForThisThread) {
  UniqueWindow ours = CreateMessageWindow();
  ASSERT_TRUE(ours);
  HWND target = ours.get();
  UniqueEvent answered(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread sender([&] {
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0) {
      ::SetEvent(answered.get());
    }
  });
  // The message is waiting once the queue says so (asking does not answer it).
  for (int i = 0; i < 500 && (HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0; ++i) {
    ::Sleep(10);
  }
  ASSERT_NE(HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE, 0u);

  EXPECT_EQ(keyboard.Send("{esc}", false), SendOutcome::Sent);

  EXPECT_EQ(::WaitForSingleObject(answered.get(), 0), WAIT_OBJECT_0);
  if (::WaitForSingleObject(answered.get(), 0) != WAIT_OBJECT_0) {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // let the sender go
  }
  sender.join();
  EXPECT_EQ(game.WaitForKeys(1), (Keys{"Escape"}));
}

}  // namespace
}  // namespace bv::platform::win32
