// The tray icon, the embedded web-browser control and starting programs,
// against the real system (under Wine: its explorer's notification area, and
// no HTML engine).
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include <urlmon.h>

#include "platform/win32/handles.h"
#include "platform/win32/ole_site.h"
#include "platform/win32/tray.h"
#include "platform/win32/ui.h"
#include "platform/win32/shell.h"
#include "platform/win32/web_browser.h"
#include "platform/win32/window_messages.h"
#include "shell_icon.h"
#include "texts/interface_texts.h"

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
  // As the shell reports a mouse event on the window's icon `icon`.
  void ShellReports(WPARAM icon, std::uint32_t mouseMessage) {
    ::SendMessageW(window_.get(), window_message::kTrayIcon, icon, static_cast<LPARAM>(mouseMessage));
  }

  UniqueWindow window_ = TopWindow(false);
  Win32Tray tray_;
};

TEST_F(TrayOnDesktop, TheShellShowsTheIconOnceUntilItGoes) {
  ASSERT_NE(TrayImageOf(window_.get()), nullptr) << "a window without an icon still gets one";
  auto icon = tray_.CreateIcon(id(), {});
  EXPECT_FALSE(bv::test::IconShown(window_.get()));

  EXPECT_EQ(icon->Show(std::u16string(texts::kNameAndVersion)), TrayResult::Done);
  EXPECT_TRUE(bv::test::IconShown(window_.get()));
  EXPECT_EQ(icon->Show(std::u16string(texts::kNameAndVersion)), TrayResult::Refused) << "shown already";
  EXPECT_EQ(icon->ShowBalloon(u"喊话未发送", std::u16string(300, u'长')), TrayResult::Done);

  icon.reset();
  EXPECT_FALSE(bv::test::IconShown(window_.get()));
}

TEST_F(TrayOnDesktop, ALongTipIsCutToTheField) {
  auto icon = tray_.CreateIcon(id(), {});
  EXPECT_EQ(icon->Show(std::u16string(300, u'长')), TrayResult::Done);
}

TEST_F(TrayOnDesktop, ABalloonNeedsTheIconShown) {
  auto icon = tray_.CreateIcon(id(), {});
  EXPECT_EQ(icon->ShowBalloon(u"喊话未发送", u"x"), TrayResult::Refused);
}

TEST_F(TrayOnDesktop, TheShellsReportsReachTheIconAsTheMouseMessage) {
  std::vector<std::uint32_t> seen;
  TrayEvents events;
  events.Mouse = [&](std::uint32_t message) { seen.push_back(message); };
  auto icon = tray_.CreateIcon(id(), events);

  // As the shell reports them: the icon's id, the mouse message as lParam.
  ShellReports(1, mm::kLeftDown);
  ShellReports(1, mm::kRightDown);
  // Another icon's event, and the pointer moving over the window with the
  // first report's numbers, which no longer means the icon.
  ShellReports(2, mm::kLeftDown);
  ::SendMessageW(window_.get(), WM_MOUSEMOVE, 1, mm::kLeftDown);

  EXPECT_EQ(seen, (std::vector<std::uint32_t>{mm::kLeftDown, mm::kRightDown}));

  icon.reset();
  ShellReports(1, mm::kLeftDown);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TrayOnDesktop, TheTaskbarCreatedBroadcastReachesTheIcon) {
  int recreated = 0;
  TrayEvents events;
  events.Recreated = [&] { ++recreated; };
  auto icon = tray_.CreateIcon(id(), events);

  ::SendMessageW(window_.get(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(recreated, 1);
}

// The handler may end its own icon, as the menu's exit does.
TEST_F(TrayOnDesktop, AHandlerMayEndItsOwnIcon) {
  std::unique_ptr<NotifyIcon> icon;
  int calls = 0;
  TrayEvents events;
  events.Mouse = [&](std::uint32_t) {
    ++calls;
    icon.reset();
  };
  icon = tray_.CreateIcon(id(), events);
  ASSERT_EQ(icon->Show(u"Brelvox"), TrayResult::Done);

  ShellReports(1, mm::kLeftDown);
  ShellReports(1, mm::kLeftDown);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bv::test::IconShown(window_.get()));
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
  auto view = browsers_.Create(reinterpret_cast<WindowId>(window_.get()), Placement{-2, -2, 501, 1865 / 15.0});
  ASSERT_NE(view, nullptr);
  HWND host = ::GetWindow(window_.get(), GW_CHILD);
  ASSERT_NE(host, nullptr) << "the white panel";
  RECT r;
  ::GetWindowRect(host, &r);
  ::MapWindowPoints(nullptr, window_.get(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, ToScreenPixels(-2));
  EXPECT_EQ(r.top, ToScreenPixels(-2));
  EXPECT_EQ(r.right - r.left, ToScreenPixels(501));
  EXPECT_EQ(r.bottom - r.top, ToScreenPixels(1865 / 15.0));

  view->Navigate(u"https://www.brelvox.example/software/brelvox.htm");
  view->Navigate(u"https://www.brelvox.example/soft/tarnwick/");
  Pump();

  // Informational: whether a control sits in the panel on this system.
  RecordProperty("embedded", ::GetWindow(host, GW_CHILD) != nullptr ? "yes" : "no");
  EXPECT_TRUE(OtherVisibleWindows(window_.get()).empty());
  view.reset();
  EXPECT_EQ(::GetWindow(window_.get(), GW_CHILD), nullptr);
}

// The browser control's locks for the process are on once a control has
// been made.
TEST_F(WebBrowserOnDesktop, TheControlsProcessLocksAreOn) {
  auto view = browsers_.Create(reinterpret_cast<WindowId>(window_.get()), Placement{0, 0, 100, 100});
  for (INTERNETFEATURELIST feature :
       {FEATURE_ZONE_ELEVATION, FEATURE_LOCALMACHINE_LOCKDOWN, FEATURE_WEBOC_POPUPMANAGEMENT}) {
    EXPECT_EQ(::CoInternetIsFeatureEnabled(feature, GET_FEATURE_FROM_PROCESS), S_OK) << "feature " << feature;
  }
}

// What the control asks its site before a page gets a context menu, an
// external object or a window. Wine has no HTML engine to ask, so the test
// asks the site as the control does.
TEST(ControlSiteOnDesktop, GivesNoMenuNoExternalObjectAndOnlyThePlayersWindowsOnToNewWindow) {
  UniqueWindow window = TopWindow(false);
  ControlSite site(window.get());

  IDocHostUIHandler* ui = nullptr;
  ASSERT_EQ(site.QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&ui)), S_OK);
  POINT at{10, 10};
  EXPECT_EQ(ui->ShowContextMenu(CONTEXT_MENU_ANCHOR, &at, nullptr, nullptr), S_OK) << "S_OK: no menu of the control's";
  EXPECT_EQ(ui->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, nullptr, nullptr), S_OK);
  IDispatch* external = reinterpret_cast<IDispatch*>(&site);
  ui->GetExternal(&external);
  EXPECT_EQ(external, nullptr);

  IServiceProvider* services = nullptr;
  ASSERT_EQ(site.QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services)), S_OK);
  INewWindowManager* manager = nullptr;
  ASSERT_EQ(services->QueryService(SID_SNewWindowManager, IID_INewWindowManager, reinterpret_cast<void**>(&manager)),
            S_OK);
  const struct {
    DWORD flags;
    HRESULT answer;  // S_OK: on to NewWindow3; S_FALSE: blocked
  } cases[] = {
      {NWMF_USERINITED | NWMF_FIRST, S_OK},
      {NWMF_FIRST, S_FALSE},
      {NWMF_HTMLDIALOG | NWMF_USERINITED | NWMF_FIRST, S_FALSE},
      {NWMF_HTMLDIALOG, S_FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(manager->EvaluateNewWindow(L"https://example.org/map", nullptr, L"https://www.brelvox.example/", nullptr,
                                         FALSE, c.flags, ::GetTickCount()),
              c.answer)
        << "flags " << c.flags;
  }
}

// What reaches the system's shell at all: only canonical https addresses. A
// canonical one is not opened here: under Wine it would start a browser on
// the test's display (the native publisher pages tests record what is opened).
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
