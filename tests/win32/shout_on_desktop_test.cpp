// Shouts through the real shout thread, input and clipboard into a focused
// stand-in for the game.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "case_name.h"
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

// The player's clipboard text once whoever holds the clipboard lets go
// (bounded).
std::string SettledClipboardText() {
  std::string text = ClipboardText();
  for (int i = 0; i < 300 && text != "mine"; ++i) {
    ::Sleep(10);
    text = ClipboardText();
  }
  return text;
}

// A program of its own on the clipboard (tests/win32/clipboard_program.cpp),
// in place once constructed, ended with the object.
class OtherProgram {
 public:
  OtherProgram(const std::wstring& mode, const std::wstring& arg) {
    static std::atomic<int> serial{0};
    std::wstring tag = std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
    std::wstring readyName = L"BrelvoxTestReady-" + tag, quitName = L"BrelvoxTestQuit-" + tag;
    ready_.reset(::CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
    quit_.reset(::CreateEventW(nullptr, TRUE, FALSE, quitName.c_str()));
    wchar_t path[MAX_PATH];
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path, length);
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"clipboard_program.exe";
    std::wstring command = L"\"" + exe + L"\" " + readyName + L" " + quitName + L" " + mode + L" " + arg;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      why_ = "did not start, error " + std::to_string(::GetLastError());
      return;
    }
    process_.reset(info.hProcess);
    ::CloseHandle(info.hThread);
    HANDLE both[] = {ready_.get(), process_.get()};
    DWORD waited = ::WaitForMultipleObjects(2, both, FALSE, 20000);
    inPlace_ = waited == WAIT_OBJECT_0;
    DWORD code = 0;
    if (waited == WAIT_OBJECT_0 + 1 && ::GetExitCodeProcess(process_.get(), &code)) {
      why_ = "ended before it was in place, exit code " + std::to_string(code);
    } else if (!inPlace_) {
      why_ = "not in place after 20 s";
    }
  }
  ~OtherProgram() {
    if (!process_) return;
    ::SetEvent(quit_.get());
    if (::WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0) ::TerminateProcess(process_.get(), 1);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool inPlace() const { return inPlace_; }
  // Why it is not in place, for the failure message.
  const std::string& why() const { return why_; }

 private:
  platform::win32::UniqueEvent ready_, quit_;
  platform::win32::UniqueEvent process_;
  bool inPlace_ = false;
  std::string why_;
};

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

// A clipboard manager reads our text on every change before the game can:
// with its window, or with none, when the reader cannot be told from the
// game. Shown under Wine with a second process. A reader with no window was
// taken for the game; what that costs needs a game behind with its keys,
// which Wine's scheduling rarely shows: ClipboardManagerTest on the fake
// desktop shows it.
struct ManagerCase {
  const char* name;
  const wchar_t* opens;
};

class ClipboardManagerOnDesktopTest : public ShoutOnDesktopTest, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ClipboardManagerOnDesktopTest, ShoutsArriveWholeOnceApartAndThePlayersClipboardIsBack) {
  OtherProgram manager(L"listen", GetParam().opens);
  ASSERT_TRUE(manager.inPlace()) << manager.why();
  PutText("mine");
  engine.Submit(u"solo");
  WaitForResults(1);
  engine.Submit(u"l1/kq/l2/kq/l3");
  WaitForResults(2);

  EXPECT_EQ(results, (std::vector<ShoutResult>{ShoutResult::Sent, ShoutResult::Sent}));
  Keys line = {"Return", "Ctrl+V", "Return"};
  Keys expected;
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), line.begin(), line.end());
  EXPECT_EQ(game.WaitForKeys(expected.size()), expected);
  EXPECT_EQ(game.Pasted(), (Keys{"solo", "l1", "l2", "l3"}));
  std::vector<ULONGLONG> times = game.KeyTimes();
  ASSERT_GE(times.size(), 12u);
  // Between the two shouts too: the second is asked for the moment the first is over.
  for (std::size_t sent : {2u, 5u, 8u}) EXPECT_GE(times[sent + 1] - times[sent], 180u) << "after key " << sent;
  EXPECT_EQ(SettledClipboardText(), "mine");
}

INSTANTIATE_TEST_SUITE_P(Readers, ClipboardManagerOnDesktopTest,
                         ::testing::Values(ManagerCase{"WithItsWindow", L"window"},
                                           ManagerCase{"WithNoWindow", L"nowindow"}),
                         test::CaseName{});

// Keeping the player's clipboard stays bounded whatever its owner holds.
// An owner that renders on demand and has stopped answering (Wine makes a
// reader, and the emptying, wait five seconds for it, Windows up to thirty
// a format) is left alone: the player is told at once, and no chat line is
// opened that could not be filled.
TEST_F(ShoutOnDesktopTest, OwnerNotAnsweringIsToldAtOnceAndLeftAlone) {
  OtherProgram owner(L"own-hung", L"");
  ASSERT_TRUE(owner.inPlace()) << owner.why();
  ULONGLONG pressed = ::GetTickCount64();
  engine.Submit(u"gg");
  WaitForResults(1);
  ULONGLONG told = ::GetTickCount64();

  EXPECT_EQ(results, std::vector<ShoutResult>{ShoutResult::ClipboardBusy});
  EXPECT_LT(told - pressed, 500u);
  EXPECT_EQ(game.WaitForKeys(0, 200), Keys{});
  EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"BrelvoxTestLargeFormat")));
}

// A format beyond the size limits is left out of the copy: copied twice
// over, it could take the i686 program's whole address space. Under Wine
// the block crosses the server to be read at all, which takes seconds here
// and a memory copy on Windows, so the time is not measured.
TEST_F(ShoutOnDesktopTest, FormatBeyondTheLimitIsLeftOutAndTheRestComesBack) {
  OtherProgram owner(L"own-large", L"100");
  ASSERT_TRUE(owner.inPlace()) << owner.why();
  engine.Submit(u"gg");
  WaitForResults(1);

  EXPECT_EQ(results, std::vector<ShoutResult>{ShoutResult::Sent});
  EXPECT_EQ(game.Pasted(), Keys{"gg"});
  EXPECT_EQ(SettledClipboardText(), "mine");
  EXPECT_FALSE(::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"BrelvoxTestLargeFormat")));
}

// Another program takes the clipboard the moment the game lets go of it
// after its paste, and holds it for 300 ms while the player's clipboard is
// to come back. It is ready and trying before the game closes the
// clipboard, so that it is first to open it after.
class HeldAfterShoutTest : public ShoutOnDesktopTest {
 protected:
  void HoldAfterThePaste() {
    holder = std::thread([this] {
      platform::win32::UniqueWindow window = platform::win32::CreateMessageWindow();
      ::WaitForSingleObject(go.get(), INFINITE);
      bool ok = false;
      for (ULONGLONG until = ::GetTickCount64() + 2000; !ok && ::GetTickCount64() < until;) {
        ok = ::OpenClipboard(window.get()) != FALSE;
      }
      ::SetEvent(opened.get());
      ::Sleep(300);
      if (ok) ::CloseClipboard();
    });
    game.WhenPasting([this] { ::SetEvent(go.get()); },
                     [this] { ::WaitForSingleObject(opened.get(), 5000); });
  }
  void TearDown() override {
    ::SetEvent(go.get());
    if (holder.joinable()) holder.join();
  }
  platform::win32::UniqueEvent go{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  platform::win32::UniqueEvent opened{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::thread holder;
};

TEST_F(HeldAfterShoutTest, ThePlayersClipboardComesBackOnceLetGo) {
  PutText("mine");
  HoldAfterThePaste();
  engine.Submit(u"first");
  WaitForResults(1);
  EXPECT_EQ(results, std::vector<ShoutResult>{ShoutResult::Sent});
  holder.join();
  EXPECT_EQ(SettledClipboardText(), "mine");
}

TEST_F(HeldAfterShoutTest, TheNextShoutKeepsTheCopyNotYetGivenBack) {
  PutText("mine");
  HoldAfterThePaste();
  engine.Submit(u"first");
  WaitForResults(1);
  holder.join();
  engine.Submit(u"second");
  WaitForResults(2);
  EXPECT_EQ(results, (std::vector<ShoutResult>{ShoutResult::Sent, ShoutResult::Sent}));
  EXPECT_EQ(game.Pasted(), (Keys{"first", "second"}));
  EXPECT_EQ(SettledClipboardText(), "mine");
}

}  // namespace
}  // namespace bv::shout
