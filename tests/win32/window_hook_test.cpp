// The one way the backend listens to a window: hooks stack on a window, pass
// messages on in order, come off in any order, and let go when the window
// ends before them.
#include "platform/win32/window_hook.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"

namespace bv::platform::win32 {
namespace {

constexpr UINT kProbe = WM_APP + 7;

// Notes each message it hears and passes it on, or answers it.
class Listener final : public WindowListener {
 public:
  Listener(std::string name, std::vector<std::string>& heard, LRESULT answer = 0)
      : name_(std::move(name)), heard_(heard), answer_(answer) {}
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override {
    if (message == kProbe) {
      heard_.push_back(name_);
      if (answer_ != 0) return answer_;
    }
    return hook.PassOn(window, message, wp, lp);
  }
  void OnWindowGone() override { heard_.push_back(name_ + " gone"); }

 private:
  std::string name_;
  std::vector<std::string>& heard_;
  LRESULT answer_;
};

UniqueWindow Edit() {
  return UniqueWindow(::CreateWindowExW(0, L"EDIT", L"text", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr));
}

std::wstring Text(HWND window) {
  wchar_t buffer[32] = {};
  ::GetWindowTextW(window, buffer, 32);
  return buffer;
}

TEST(WindowHook, TheNewestHearsFirstAndTheWindowsOwnProcedureStillWorks) {
  UniqueWindow edit = Edit();
  ASSERT_TRUE(edit);
  std::vector<std::string> heard;
  Listener older("older", heard), newer("newer", heard);
  WindowHook first(edit.get(), older), second(edit.get(), newer);

  ::SendMessageW(edit.get(), kProbe, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"newer", "older"}));
  EXPECT_EQ(WindowHook::ListenerOf(edit.get()), &newer);
  ::SetWindowTextW(edit.get(), L"changed");  // the edit control's own procedure
  EXPECT_EQ(Text(edit.get()), L"changed");
}

TEST(WindowHook, HooksComeOffInAnyOrderAndTheLastGivesTheWindowItsProcedureBack) {
  UniqueWindow edit = Edit();
  ASSERT_TRUE(edit);
  auto own = ::GetWindowLongPtrW(edit.get(), GWLP_WNDPROC);
  std::vector<std::string> heard;
  Listener a("a", heard), b("b", heard), c("c", heard);
  std::optional<WindowHook> hookA(std::in_place, edit.get(), a), hookB(std::in_place, edit.get(), b),
      hookC(std::in_place, edit.get(), c);

  hookA.reset();  // the oldest first
  ::SendMessageW(edit.get(), kProbe, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"c", "b"}));
  hookC.reset();  // then the newest
  heard.clear();
  ::SendMessageW(edit.get(), kProbe, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
  hookB.reset();
  heard.clear();
  ::SendMessageW(edit.get(), kProbe, 0, 0);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(::GetWindowLongPtrW(edit.get(), GWLP_WNDPROC), own);
  EXPECT_EQ(::GetWindowLongPtrW(edit.get(), GWLP_USERDATA), 0);
  EXPECT_EQ(WindowHook::ListenerOf(edit.get()), nullptr);
}

TEST(WindowHook, AnAnswerStopsTheMessageThere) {
  UniqueWindow edit = Edit();
  ASSERT_TRUE(edit);
  std::vector<std::string> heard;
  Listener older("older", heard), newer("newer", heard, 42);
  WindowHook first(edit.get(), older), second(edit.get(), newer);
  EXPECT_EQ(::SendMessageW(edit.get(), kProbe, 0, 0), 42);
  EXPECT_EQ(heard, (std::vector<std::string>{"newer"}));
}

TEST(WindowHook, AWindowDestroyedFirstTellsEveryListenerAndItsHooksEndQuietly) {
  UniqueWindow edit = Edit();
  ASSERT_TRUE(edit);
  std::vector<std::string> heard;
  Listener older("older", heard), newer("newer", heard);
  WindowHook first(edit.get(), older), second(edit.get(), newer);
  edit.reset();
  EXPECT_EQ(heard, (std::vector<std::string>{"newer gone", "older gone"}));
}

TEST(WindowHook, OtherWindowsHaveNoListener) {
  UniqueWindow edit = Edit();
  ASSERT_TRUE(edit);
  EXPECT_EQ(WindowHook::ListenerOf(edit.get()), nullptr);
  EXPECT_EQ(WindowHook::ListenerOf(nullptr), nullptr);
}

}  // namespace
}  // namespace bv::platform::win32
