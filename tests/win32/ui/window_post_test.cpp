// Tasks posted to a real window: they wait until the shown window and its
// controls have been painted, run in order, and go with the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win32/win32_desktop.h"

namespace bv::platform {
namespace {

HWND Hwnd(WindowId id) { return reinterpret_cast<HWND>(id); }

void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Windows of the tree that still wait to be painted.
int Unpainted(HWND top) {
  int count = ::GetUpdateRect(top, nullptr, FALSE) ? 1 : 0;
  ::EnumChildWindows(
      top,
      [](HWND child, LPARAM data) -> BOOL {
        if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) ++*reinterpret_cast<int*>(data);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

class WindowPost : public ::testing::Test {
 protected:
  std::unique_ptr<Window> MakeWindow() {
    WindowOptions options;
    options.caption = u"Post";
    options.clientWidth = 267;
    options.clientHeight = 200;
    auto window = desktop.ui().CreateTopWindow(options);
    controls.push_back(window->AddButton({120, 120, 1500, 375}, u"按钮"));
    controls.push_back(window->AddTextBox({120, 600, 2000, 285}, {}));
    return window;
  }
  win32::Win32Desktop desktop;
  std::vector<std::unique_ptr<Control>> controls;
};

TEST_F(WindowPost, TasksRunInOrderOnceTheShownWindowIsPainted) {
  auto window = MakeWindow();
  std::vector<int> unpaintedAt;
  window->Post([&] { unpaintedAt.push_back(Unpainted(Hwnd(window->id()))); });
  window->Post([&] { unpaintedAt.push_back(-1); });
  window->Show();
  ASSERT_GT(Unpainted(Hwnd(window->id())), 0) << "a window just shown waits for its paint";
  EXPECT_TRUE(unpaintedAt.empty()) << "posted, not run at once";

  Pump();
  EXPECT_EQ(unpaintedAt, (std::vector<int>{0, -1}));
  controls.clear();
}

TEST_F(WindowPost, AWindowDestroyedFirstTakesItsTasksWithIt) {
  auto window = MakeWindow();
  bool ran = false;
  window->Post([&] { ran = true; });
  controls.clear();
  window.reset();
  Pump();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace bv::platform
