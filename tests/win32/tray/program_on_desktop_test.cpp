// The main window with its tray icon, banner and command reference window on
// the real desktop. Under Wine there is no HTML engine: the web panes stay
// white and everything else works.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "platform/win32/win32_desktop.h"
#include "ui/main_companions.h"

namespace bv::ui {
namespace {

HWND Hwnd(platform::WindowId id) { return reinterpret_cast<HWND>(id); }

void Click(platform::Control& control) {
  HWND window = Hwnd(control.id());
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// As the shell reports a mouse event on icon 1.
void OnIcon(platform::Window& window, std::uint32_t mouseMessage) {
  ::SendMessageW(Hwnd(window.id()), WM_MOUSEMOVE, 1, static_cast<LPARAM>(mouseMessage));
}

bool QuitPosted() {
  MSG msg;
  bool quit = false;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) quit = true;
    ::DispatchMessageW(&msg);
  }
  return quit;
}

class ProgramOnDesktop : public ::testing::Test {
 protected:
  void Start() {
    main = std::make_unique<MainWindow>(desktop);
    companions = std::make_unique<MainCompanions>(*main, desktop);
    main->Load();
    main->Show();
    QuitPosted();  // the message loop's first turn: the tray icon and the banner
  }

  platform::win32::Win32Desktop desktop;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<MainCompanions> companions;
};

TEST_F(ProgramOnDesktop, StartsWithItsIconAndWhiteWebPanesAndExits) {
  Start();
  EXPECT_TRUE(main->steps().skipped().empty()) << "the tray icon or the banner failed";
  HWND frame = Hwnd(main->window->id());
  EXPECT_TRUE(::IsWindowVisible(frame));

  OnIcon(*main->window, platform::mouse_message::kLeftDown);
  EXPECT_FALSE(::IsWindowVisible(frame));
  OnIcon(*main->window, platform::mouse_message::kLeftDoubleClick);
  EXPECT_FALSE(::IsWindowVisible(frame));
  OnIcon(*main->window, platform::mouse_message::kLeftDown);
  EXPECT_TRUE(::IsWindowVisible(frame));
  EXPECT_FALSE(::IsIconic(frame));

  Click(*main->commandsButton);
  CommandReferenceWindow& reference = companions->commandReference();
  ASSERT_TRUE(reference.IsOpen());
  HWND tool = Hwnd(reference.window()->id());
  EXPECT_TRUE(::IsWindowVisible(tool));
  EXPECT_NE(::GetWindowLongW(tool, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(::GetWindow(tool, GW_OWNER), nullptr);

  Click(*main->exitButton);
  EXPECT_FALSE(reference.IsOpen());
  EXPECT_FALSE(::IsWindowVisible(frame));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(ProgramOnDesktop, AMinimizedWindowHiddenToTheTrayComesBackNormal) {
  Start();
  HWND frame = Hwnd(main->window->id());
  ::ShowWindow(frame, SW_MINIMIZE);
  ASSERT_TRUE(::IsIconic(frame));

  OnIcon(*main->window, platform::mouse_message::kLeftDown);
  EXPECT_FALSE(::IsWindowVisible(frame));
  OnIcon(*main->window, platform::mouse_message::kLeftDown);
  EXPECT_TRUE(::IsWindowVisible(frame));
  EXPECT_FALSE(::IsIconic(frame));

  Click(*main->exitButton);
  QuitPosted();
}

}  // namespace
}  // namespace bv::ui
