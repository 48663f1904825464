// Shouts through the real shout thread, input and clipboard into a focused
// stand-in for the game.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/win32/handles.h"
#include "platform/win32/win32_desktop.h"
#include "shout/shout_engine.h"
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

void PutText(const char* text) {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  std::size_t size = std::strlen(text) + 1;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(::GlobalLock(block), text, size);
  ::GlobalUnlock(block);
  if (::SetClipboardData(CF_TEXT, block) == nullptr) ::GlobalFree(block);
  ::CloseClipboard();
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
  void SetUp() override {
    ASSERT_TRUE(game.focused()) << "the stand-in did not get the focus";
    // As switching shouting on does, well before the first press.
    engine.Prepare();
    desktop.shoutThread().Finish();
  }

  // Waits, answering what the shout thread sends us, for n results.
  void WaitForResults(std::size_t n) {
    for (int i = 0; i < 1000 && results.size() < n; ++i) {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }

  test::GameWindow game;
  platform::win32::Win32Desktop desktop;
  std::vector<ShoutResult> results;
  ShoutEngine engine{desktop, [this](ShoutResult r) { results.push_back(r); }};
};

TEST_F(ShoutOnDesktopTest, TwoLinesArriveAndThePlayersClipboardIsBack) {
  PutText("mine");
  ASSERT_EQ(engine.Submit(u"SY|喊话/kq/gg"), Submission::Queued);
  WaitForResults(1);
  EXPECT_EQ(results, std::vector<ShoutResult>{ShoutResult::Sent});
  EXPECT_EQ(game.WaitForKeys(6), (Keys{"Shift+Return", "Ctrl+V", "Return", "Shift+Return", "Ctrl+V", "Return"}));
  EXPECT_EQ(game.Pasted(), (Keys{"\xE5\x96\x8A\xE8\xAF\x9D", "gg"}));
  EXPECT_EQ(ClipboardText(), "mine");
}

TEST_F(ShoutOnDesktopTest, HeldModifiersDoNotReachTheGameAndAreDownAgainAfter) {
  game.WaitForKeys(0, 0);
  InjectKey(VK_LCONTROL, true);
  engine.Submit(u"a");
  WaitForResults(1);
  EXPECT_NE(::GetAsyncKeyState(VK_LCONTROL) & 0x8000, 0);
  InjectKey(VK_LCONTROL, false);
  EXPECT_EQ(game.WaitForKeys(3), (Keys{"Return", "Ctrl+V", "Return"}));
}

TEST_F(ShoutOnDesktopTest, ClipboardHeldByAnotherWindowSendsNothingAndIsTold) {
  platform::win32::UniqueEvent release(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  platform::win32::UniqueEvent opened(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread holder([&] {
    platform::win32::UniqueWindow w = platform::win32::CreateMessageWindow();
    bool ok = ::OpenClipboard(w.get()) != FALSE;
    ::SetEvent(opened.get());
    ::WaitForSingleObject(release.get(), INFINITE);
    if (ok) ::CloseClipboard();
  });
  ::WaitForSingleObject(opened.get(), 5000);

  engine.Submit(u"secret-free");
  WaitForResults(1);

  ::SetEvent(release.get());
  holder.join();
  EXPECT_EQ(results, std::vector<ShoutResult>{ShoutResult::ClipboardBusy});
  EXPECT_EQ(game.WaitForKeys(0, 200), Keys{});
}

// The main window answers while a ten-line shout runs: the shout is on its
// own thread, and the player's next press queues behind it.
TEST_F(ShoutOnDesktopTest, TheCallerIsFreeDuringALongShoutAndPressesQueue) {
  EXPECT_EQ(engine.Submit(u"1/kq/2/kq/3/kq/4/kq/5/kq/6/kq/7/kq/8/kq/9/kq/10"), Submission::Queued);
  EXPECT_EQ(engine.Submit(u"after"), Submission::Queued);
  // Two seconds of pauses at least: back long before the shout is over.
  EXPECT_LT(game.Pasted().size(), 10u);
  WaitForResults(2);
  EXPECT_EQ(results, (std::vector<ShoutResult>{ShoutResult::Sent, ShoutResult::Sent}));
  Keys pasted = game.Pasted();
  EXPECT_EQ(pasted, (Keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "after"}));
}

}  // namespace
}  // namespace bv::shout
