// Shouts sent through the real Windows input and clipboard into a focused
// stand-in for the game.
#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/keyboard.h"
#include "platform/win32/win32_desktop.h"
#include "shout/shout.h"
#include "win32/game_window.h"

namespace bv::shout {
namespace {

using Keys = std::vector<std::string>;

std::string ClipboardText() {
  std::string out;
  if (!::OpenClipboard(nullptr)) return "<busy>";
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    out = static_cast<const char*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return out;
}

void InjectKey(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ::SendInput(1, &in, sizeof in);
}

class ShoutOnDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.focused()) << "the stand-in did not get the focus"; }
  test::GameWindow game;
  platform::win32::Win32Desktop desktop;
};

TEST_F(ShoutOnDesktopTest, TwoLinesArriveAsKeysAndLeaveTheLastLineOnTheClipboard) {
  DispatchShout(desktop, u"SY|喊话/kq/gg");
  EXPECT_EQ(game.WaitForKeys(6), (Keys{"Shift+Return", "Ctrl+V", "Return", "Shift+Return", "Ctrl+V", "Return"}));
  EXPECT_EQ(ClipboardText(), "gg");
}

TEST_F(ShoutOnDesktopTest, HeldModifiersDoNotReachTheGame) {
  InjectKey(VK_LCONTROL, true);
  InjectKey(VK_LMENU, true);
  DispatchShout(desktop, u"a");
  // Still held by the user: down again once the shout is over.
  EXPECT_NE(::GetAsyncKeyState(VK_LCONTROL) & 0x8000, 0);
  EXPECT_NE(::GetAsyncKeyState(VK_LMENU) & 0x8000, 0);
  InjectKey(VK_LMENU, false);
  InjectKey(VK_LCONTROL, false);
  EXPECT_EQ(game.WaitForKeys(3), (Keys{"Return", "Ctrl+V", "Return"}));
}

TEST_F(ShoutOnDesktopTest, ClipboardHeldByAnotherWindowClosesTheChatLineUnpasted) {
  HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    HWND w = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    bool ok = ::OpenClipboard(w) != FALSE;
    ::SetEvent(opened);
    ::WaitForSingleObject(release, INFINITE);
    if (ok) ::CloseClipboard();
    ::DestroyWindow(w);
  });
  ::WaitForSingleObject(opened, 5000);

  EXPECT_EQ(Shot(desktop, u"secret-free", kAllies), ShotOutcome::Abandoned);

  ::SetEvent(release);
  holder.join();
  ::CloseHandle(release);
  ::CloseHandle(opened);
  EXPECT_EQ(game.WaitForKeys(2), (Keys{"Return", "Escape"}));
}

}  // namespace
}  // namespace bv::shout
