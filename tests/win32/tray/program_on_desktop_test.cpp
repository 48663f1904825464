// The main window with its tray icon, banner and command reference window on
// the real desktop. Under Wine there is no HTML engine: the control exists
// but shows no page, or (with ieframe switched off) cannot be made at all.
#include <gtest/gtest.h>

#include "platform/portable/web_address.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/win32/win32_desktop.h"
#include "platform/win32/window_messages.h"
#include "shell_icon.h"
#include "version.h"
#include "ui/main_window_parts.h"
#include "ui/program_windows.h"
#include "win32/window_at.h"

namespace bv::ui {
namespace {

HWND Hwnd(platform::WindowId id) { return reinterpret_cast<HWND>(id); }

void Click(platform::Control& control) {
  HWND window = Hwnd(control.id());
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// As the shell reports a mouse event on the window's icon.
void OnIcon(platform::Window& window, std::uint32_t mouseMessage) {
  ::SendMessageW(Hwnd(window.id()), platform::win32::window_message::kTrayIcon, 1, static_cast<LPARAM>(mouseMessage));
}

bool IconShown(platform::Window& window) { return bv::test::IconShown(Hwnd(window.id())); }

bool QuitPosted() {
  MSG msg;
  bool quit = false;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) quit = true;
    ::DispatchMessageW(&msg);
  }
  return quit;
}

// Handles messages until the condition holds, or false after 30 seconds.
bool PumpUntil(const std::function<bool()>& condition) {
  const ULONGLONG deadline = ::GetTickCount64() + 30000;
  while (!condition()) {
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 100)),
                                QS_ALLINPUT);
    QuitPosted();
  }
  return true;
}

// The window the player sees at the middle of `window`'s client area.
HWND SeenInTheMiddleOf(HWND window) {
  RECT area;
  ::GetClientRect(window, &area);
  return bv::test::InnermostChildAt(window, POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}

// How many pixels of a white panel the screen shows in other than white,
// within its window's client area (the frame clips a panel wider than it).
int InkShown(HWND panel) {
  RECT area, client;
  ::GetClientRect(panel, &area);
  HWND top = ::GetAncestor(panel, GA_ROOT);
  ::GetClientRect(top, &client);
  ::MapWindowPoints(top, panel, reinterpret_cast<POINT*>(&client), 2);
  ::IntersectRect(&area, &area, &client);
  HDC screen = ::GetDC(panel);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, area.right, area.bottom);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
  int ink = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) ink += (::GetPixel(memory, x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(panel, screen);
  return ink;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

class ProgramOnDesktop : public ::testing::Test {
 protected:
  void Start() {
    program = std::make_unique<ProgramWindows>(desktop);
    main = &program->main();
    main->Load();
    main->Show();
    QuitPosted();  // the message loop's first turn: the tray icon and the banner
  }

  test::MainWindowParts parts() { return test::MainWindowParts(*main); }

  platform::win32::Win32Desktop desktop;
  std::unique_ptr<ProgramWindows> program;
  MainWindow* main = nullptr;
};

TEST_F(ProgramOnDesktop, StartsWithItsIconAndWhiteWebPanesAndExits) {
  Start();
  EXPECT_TRUE(IconShown(*parts().window)) << "the shell did not take the tray icon";
  HWND frame = Hwnd(parts().window->id());
  EXPECT_TRUE(::IsWindowVisible(frame));

  OnIcon(*parts().window, platform::mouse_message::kLeftDown);
  EXPECT_FALSE(::IsWindowVisible(frame));
  OnIcon(*parts().window, platform::mouse_message::kLeftDoubleClick);
  EXPECT_FALSE(::IsWindowVisible(frame));
  OnIcon(*parts().window, platform::mouse_message::kLeftDown);
  EXPECT_TRUE(::IsWindowVisible(frame));
  EXPECT_FALSE(::IsIconic(frame));

  Click(*parts().commandsButton);
  CommandReferenceWindow& reference = program->commandReference();
  ASSERT_TRUE(reference.IsOpen());
  HWND tool = Hwnd(reference.window()->id());
  EXPECT_TRUE(::IsWindowVisible(tool));
  EXPECT_NE(::GetWindowLongW(tool, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(::GetWindow(tool, GW_OWNER), nullptr);

  Click(*parts().exitButton);
  EXPECT_FALSE(reference.IsOpen());
  EXPECT_FALSE(::IsWindowVisible(frame));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(ProgramOnDesktop, AMinimizedWindowHiddenToTheTrayComesBackNormal) {
  Start();
  HWND frame = Hwnd(parts().window->id());
  ::ShowWindow(frame, SW_MINIMIZE);
  ASSERT_TRUE(::IsIconic(frame));

  OnIcon(*parts().window, platform::mouse_message::kLeftDown);
  EXPECT_FALSE(::IsWindowVisible(frame));
  OnIcon(*parts().window, platform::mouse_message::kLeftDown);
  EXPECT_TRUE(::IsWindowVisible(frame));
  EXPECT_FALSE(::IsIconic(frame));

  Click(*parts().exitButton);
  QuitPosted();
}

// Explorer's restart as the program meets it: its icon is gone, then the
// broadcast comes.
TEST_F(ProgramOnDesktop, ARestartedNotificationAreaGetsTheIconBack) {
  Start();
  ASSERT_TRUE(IconShown(*parts().window));
  ASSERT_TRUE(bv::test::ShellForgetsIcon(Hwnd(parts().window->id())));

  ::SendMessageW(Hwnd(parts().window->id()), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(IconShown(*parts().window));
  OnIcon(*parts().window, platform::mouse_message::kLeftDown);
  EXPECT_FALSE(::IsWindowVisible(Hwnd(parts().window->id()))) << "the icon's reports reach the window again";

  Click(*parts().exitButton);
  QuitPosted();
}

// No page of any kind shows, the built-in ones included: the panel draws
// the banner and the reference window shows its text, and neither an error
// page nor a window of the control's own appears.
TEST_F(ProgramOnDesktop, WithoutAnEngineTheBannerIsDrawnAndTheReferenceIsText) {
  Start();
  // The drawn banner's texts are checked on the fake desktop, and labels
  // drawn by a panel against the static control on the real one.
  HWND panel = Hwnd(parts().bannerPanel->id());
  ASSERT_TRUE(PumpUntil([&] { return SeenInTheMiddleOf(panel) == panel && InkShown(panel) > 100; }))
      << "the panel shows no banner of its own drawing";

  Click(*parts().commandsButton);
  CommandReferenceWindow& reference = program->commandReference();
  HWND shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    shown = reference.window() == nullptr ? nullptr : SeenInTheMiddleOf(Hwnd(reference.window()->id()));
    return shown != nullptr && ::lstrcmpiW(ClassOf(shown).c_str(), L"Edit") == 0;
  })) << "the reference is not shown as text";
  EXPECT_NE(TextOf(shown).find(L"/w 名字 消息\t悄悄话"), std::wstring::npos);

  Click(*parts().exitButton);
  EXPECT_TRUE(QuitPosted());
}

TEST(BuiltInPagesOnDesktop, AreTheProgramsOwnResources) {
  platform::win32::Win32WebBrowsers browsers;
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::u16string program(reinterpret_cast<const char16_t*>(path), length);
  const std::u16string address = browsers.BuiltInPageAddress(u"commands.htm");
  EXPECT_EQ(address.find(u'\\'), std::u16string::npos) << "the path not encoded";
  EXPECT_EQ(platform::ComparableAddress(address), platform::ComparableAddress(u"res://" + program + u"/commands.htm"));

  for (const char16_t* page : {u"banner.htm", u"commands.htm"}) {
    EXPECT_NE(browsers.BuiltInPageText(page).find("<meta charset=\"utf-8\">"), std::string::npos);
  }
  EXPECT_NE(browsers.BuiltInPageText(u"banner.htm").find("Brelvox v" BV_VERSION_TEXT), std::string::npos);
  EXPECT_TRUE(browsers.BuiltInPageText(u"other.htm").empty());
}

}  // namespace
}  // namespace bv::ui
