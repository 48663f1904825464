// The tray icon, the embedded web-browser control and starting programs,
// against the real system (under Wine: its explorer's notification area, and
// no HTML engine).
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/tray.h"
#include "platform/win32/ui.h"
#include "platform/win32/shell.h"
#include "platform/win32/web_browser.h"

namespace bv::platform::win32 {
namespace {

namespace mm = mouse_message;

// A plain top-level window, as the main window is to the shell.
UniqueWindow TopWindow(bool visible) {
  return UniqueWindow(::CreateWindowExW(0, L"STATIC", L"Brelvox test", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                                        100, 100, 480, 360, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
}

void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Visible top-level windows of this thread other than `mine`: a dialog of
// the control's own would show up here.
std::vector<HWND> OtherVisibleWindows(HWND mine) {
  struct Search {
    HWND mine;
    std::vector<HWND> found;
  } search{mine, {}};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (window != s->mine && ::IsWindowVisible(window)) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class TrayOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_) << "no window"; }
  WindowId id() const { return reinterpret_cast<WindowId>(window_.get()); }
  NotifyIconData Record() {
    NotifyIconData record;
    record.hWnd = id();
    record.uID = 1;
    record.uFlags = nif::kMessage | nif::kIcon | nif::kTip;
    record.uCallbackMessage = mm::kMove;
    record.hIcon = tray_.WindowIcon(id());
    record.szTip = u"Brelvox v1.0 托盘";
    return record;
  }

  UniqueWindow window_ = TopWindow(false);
  Win32Tray tray_;
};

TEST_F(TrayOnDesktop, TheShellTakesTheWideRecordAndRemovesItOnce) {
  NotifyIconData record = Record();
  ASSERT_NE(record.hIcon, 0u) << "a window without an icon still gets one";

  EXPECT_TRUE(tray_.Add(record));
  EXPECT_TRUE(tray_.Remove(record));
  EXPECT_FALSE(tray_.Remove(record));
}

TEST_F(TrayOnDesktop, ALongTipIsCutToTheField) {
  NotifyIconData record = Record();
  record.szTip = std::u16string(300, u'长');
  EXPECT_TRUE(tray_.Add(record));
  EXPECT_TRUE(tray_.Remove(record));
}

TEST_F(TrayOnDesktop, TheIconsCallbackReachesTheWatchAsTheMouseMessage) {
  std::vector<std::uint32_t> seen;
  TrayEvents events;
  events.Notify = [&](std::uint32_t message) { seen.push_back(message); };
  auto watch = tray_.Watch(id(), mm::kMove, 1, events);

  // As the shell reports them: the icon's id, the mouse message in place of a position.
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 1, mm::kLeftDown);
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 1, mm::kRightDown);
  // An ordinary move of the pointer over the window, and another icon's event.
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 0, MAKELPARAM(mm::kLeftDown, 0));
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 30));
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 2, mm::kLeftDown);

  EXPECT_EQ(seen, (std::vector<std::uint32_t>{mm::kLeftDown, mm::kRightDown}));

  watch.reset();
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 1, mm::kLeftDown);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TrayOnDesktop, TheTaskbarCreatedBroadcastReachesTheWatch) {
  int recreated = 0;
  TrayEvents events;
  events.Recreated = [&] { ++recreated; };
  auto watch = tray_.Watch(id(), mm::kMove, 1, events);

  ::SendMessageW(window_.get(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(recreated, 1);
}

// The handler may end its own watch, as the menu's exit does.
TEST_F(TrayOnDesktop, AHandlerMayEndItsOwnWatch) {
  std::unique_ptr<TrayWatch> watch;
  int calls = 0;
  TrayEvents events;
  events.Notify = [&](std::uint32_t) {
    ++calls;
    watch.reset();
  };
  watch = tray_.Watch(id(), mm::kMove, 1, events);

  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 1, mm::kLeftDown);
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 1, mm::kLeftDown);
  EXPECT_EQ(calls, 1);
}

class WebBrowserOnDesktop : public ::testing::Test {
 protected:
  UniqueWindow window_ = TopWindow(true);
  Win32WebBrowsers browsers_;
};

// Under Wine without its HTML engine: the control shows nothing, nothing
// blocks and no window of its own appears.
TEST_F(WebBrowserOnDesktop, NavigationReturnsAtOnceAndShowsNoDialog) {
  ASSERT_TRUE(window_);
  auto view = browsers_.Create(reinterpret_cast<WindowId>(window_.get()), Placement{-30, -30, 7515, 1865});
  ASSERT_NE(view, nullptr);
  HWND host = ::GetWindow(window_.get(), GW_CHILD);
  ASSERT_NE(host, nullptr) << "the white panel";
  RECT r;
  ::GetWindowRect(host, &r);
  ::MapWindowPoints(nullptr, window_.get(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, TwipsToPixels(-30));
  EXPECT_EQ(r.top, TwipsToPixels(-30));
  EXPECT_EQ(r.right - r.left, TwipsToPixels(7515));
  EXPECT_EQ(r.bottom - r.top, TwipsToPixels(1865));

  view->Navigate2(u"https://www.brelvox.example/software/brelvox.htm");
  view->Navigate(u"https://www.brelvox.example/soft/tarnwick/");
  Pump();

  // Informational: whether a control sits in the panel on this system.
  RecordProperty("embedded", ::GetWindow(host, GW_CHILD) != nullptr ? "yes" : "no");
  EXPECT_TRUE(OtherVisibleWindows(window_.get()).empty());
  view.reset();
  EXPECT_EQ(::GetWindow(window_.get(), GW_CHILD), nullptr);
}

// What reaches the system's shell at all: only canonical https addresses. A
// canonical one is not opened here: under Wine it would start a browser on
// the test's display (the native web pane tests record what is opened).
TEST(ShellOnDesktop, RefusesAllButCanonicalHttpsAddresses) {
  Win32Shell shell;
  for (const char16_t* address :
       {u"", u"https://x.example/?,/root,C:\\Windows\\System32\\calc.exe", u"https://x.example/a b",
        u"https://x.example/\"", u"https://x.example/\r\n", u"HTTPS://x.example/", u"https://x.example",
        u"/root,C:\\Windows\\System32", u"file:///C:/windows/system32/calc.exe", u"C:\\windows\\system32\\calc.exe",
        u"shell:startup", u"http://x.example/"}) {
    EXPECT_EQ(shell.OpenWebPage(address), ShellResult::Refused) << std::string(address, address + std::char_traits<char16_t>::length(address));
  }
}

}  // namespace
}  // namespace bv::platform::win32
