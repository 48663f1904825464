// The hotkey control on the real desktop: message-only dialog-class windows, real
// registrations, the conflict message box, key names from the layout.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>

#include "hotkey/hotkey_control.h"
#include "win32/hotkey_window.h"
#include "win32/window_at.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"
#include "texts/interface_texts.h"

namespace bv::hotkey {
namespace {

constexpr std::int16_t kF9 = VK_F9;

class Host final : public ControlHost {
 public:
  Host(std::u16string name, platform::MessageBoxes& boxes) : name_(std::move(name)), boxes_(boxes) {}
  bool UserMode() const override { return true; }
  std::u16string ControlName() const override { return name_; }
  platform::Font AmbientFont() const override { return platform::Font{}; }
  void PropertyChanged(const std::string&) override {}
  platform::MessageBoxAnswer ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                            unsigned flags) override {
    return boxes_.Show(platform::kNoWindow, text, title, flags);
  }

 private:
  std::u16string name_;
  platform::MessageBoxes& boxes_;
};

class NoIni final : public settings::IniRoutines {
 public:
  void SetIniFile(std::u16string_view) override {}
  std::u16string ReadIni(std::u16string_view, std::u16string_view, std::u16string_view fallback) const override {
    return std::u16string(fallback);
  }
  platform::WriteOutcome WriteIni(std::u16string_view, std::u16string_view, std::u16string_view) override {
    return platform::WriteOutcome::Written;
  }
};

void Pump(DWORD milliseconds) {
  DWORD until = ::GetTickCount() + milliseconds;
  do {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(5);
  } while (static_cast<LONG>(until - ::GetTickCount()) > 0);
}

void SetKeyState(std::int16_t key, bool down) {
  BYTE state[256];
  ::GetKeyboardState(state);
  state[static_cast<BYTE>(key)] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

std::wstring ExpectedName(UINT key) {
  char name[255] = {};
  int length = ::GetKeyNameTextA(static_cast<LONG>(::MapVirtualKeyA(key, 0) << 16), name, 255);
  wchar_t wide[255] = {};
  int n = ::MultiByteToWideChar(CP_ACP, 0, name, length, wide, 255);
  return std::wstring(wide, static_cast<std::size_t>(n));
}

std::wstring W(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Closes the conflict message box from another thread, as the user would.
class MessageBoxCloser {
 public:
  MessageBoxCloser() : thread_([this] { Run(); }) {}
  ~MessageBoxCloser() {
    stop_ = true;
    thread_.join();
  }
  std::wstring text() const { return text_; }
  bool closed() const { return closed_; }

 private:
  void Run() {
    for (int i = 0; i < 500 && !stop_ && !closed_; ++i) {
      if (HWND box = ::FindWindowW(L"#32770", platform::win32::WideCopy(texts::kErrorTitle).c_str())) {
        wchar_t buffer[256] = {};
        ::GetDlgItemTextW(box, 0xFFFF, buffer, 256);
        text_ = buffer;
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        closed_ = true;
      }
      ::Sleep(10);
    }
  }
  std::wstring text_;
  std::atomic<bool> stop_{false}, closed_{false};
  std::thread thread_;
};

// Watches for a pop-up menu and closes it, telling whether one was shown.
class MenuWatcher {
 public:
  MenuWatcher() : thread_([this] { Run(); }) {}
  ~MenuWatcher() {
    stop_ = true;
    thread_.join();
  }
  bool sawMenu() const { return sawMenu_; }

 private:
  void Run() {
    for (int i = 0; i < 300 && !stop_; ++i) {
      HWND menu = ::FindWindowW(L"#32768", nullptr);
      if (menu != nullptr && ::IsWindowVisible(menu)) {
        sawMenu_ = true;
        ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
      }
      ::Sleep(10);
    }
  }
  std::atomic<bool> stop_{false}, sawMenu_{false};
  std::thread thread_;
};

class HotKeyOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    form->Show();
    ::SetForegroundWindow(reinterpret_cast<HWND>(form->id()));
    s1->ReadProperties({});
    s2->ReadProperties({});
    s1->on.HotKeyPressed = [&] { ++s1Presses; };
    s2->on.HotKeyPressed = [&] { ++s2Presses; };
  }
  void TearDown() override {
    BYTE state[256] = {};
    ::SetKeyboardState(state);
  }
  // The window the player sees at the middle of the control's place on the form.
  HWND BoxOf(const HotkeyControl& c) const {
    const platform::Placement& where = &c == s1.get() ? kS1Place : kS2Place;
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    POINT middle{static_cast<LONG>(std::lround((where.left + where.width / 2) * dpi / 96)),
                 static_cast<LONG>(std::lround((where.top + where.height / 2) * dpi / 96))};
    return test::InnermostChildAt(reinterpret_cast<HWND>(form->id()), middle);
  }
  void Down(HotkeyControl& c, std::int16_t key) {
    SetKeyState(key, true);
    ::SendMessageW(BoxOf(c), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
  }
  void Up(HotkeyControl& c, std::int16_t key) {
    SetKeyState(key, false);
    ::SendMessageW(BoxOf(c), WM_KEYUP, static_cast<WPARAM>(key), 0xC0000001);
  }
  void AssignCtrlShiftF9(HotkeyControl& c) {
    Down(c, VK_CONTROL);
    Down(c, VK_SHIFT);
    Down(c, kF9);
    Up(c, kF9);
    Up(c, VK_SHIFT);
    Up(c, VK_CONTROL);
  }

  platform::win32::Win32Desktop desktop;
  NoIni ini;
  Host host1{u"S1", desktop.messageBoxes()}, host2{u"S2", desktop.messageBoxes()};
  std::unique_ptr<platform::Window> form =
      desktop.ui().CreateTopWindow(platform::WindowOptions{u"Brelvox test", 200, 100});
  static constexpr platform::Placement kS1Place{12, 10, 69, 19}, kS2Place{12, 42, 69, 19};
  std::unique_ptr<HotkeyControl> s1 = std::make_unique<HotkeyControl>(desktop, ini, host1, *form, kS1Place);
  std::unique_ptr<HotkeyControl> s2 = std::make_unique<HotkeyControl>(desktop, ini, host2, *form, kS2Place);
  int s1Presses = 0, s2Presses = 0;
};

bool IsMessageOnly(HWND window) {
  for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w != nullptr;
       w = ::FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) {
    if (w == window) return true;
  }
  return false;
}

int DialogClassMessageWindowsOfThisThread() {
  int count = 0;
  for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, L"#32770", nullptr); w != nullptr;
       w = ::FindWindowExW(HWND_MESSAGE, w, L"#32770", nullptr)) {
    if (::GetWindowThreadProcessId(w, nullptr) == ::GetCurrentThreadId()) ++count;
  }
  return count;
}

// Ids are given in the order the controls attach to the hidden window.
constexpr WPARAM kS1Id = 1;

TEST_F(HotKeyOnDesktop, BothControlsShareOneInvisibleMessageOnlyDialogClassWindow) {
  HWND hidden = test::HotKeyWindowOfThisThread();
  ASSERT_TRUE(::IsWindow(hidden));
  EXPECT_EQ(DialogClassMessageWindowsOfThisThread(), 1);
  EXPECT_FALSE(::IsWindowVisible(hidden));
  EXPECT_TRUE(IsMessageOnly(hidden));
  HWND box = BoxOf(*s1);
  ASSERT_NE(box, reinterpret_cast<HWND>(form->id())) << "no box where the control was placed";
  s1.reset();
  EXPECT_FALSE(::IsWindow(box));
  EXPECT_TRUE(::IsWindow(hidden)) << "the other control still needs it";
}

TEST_F(HotKeyOnDesktop, KeyNamesComeFromTheLayout) {
  Down(*s1, VK_CONTROL);
  Down(*s1, VK_F1);
  EXPECT_EQ(W(s1->Text()), L"Ctrl + " + ExpectedName(VK_F1));
  EXPECT_EQ(s1->KeyCode(), VK_F1);
  EXPECT_EQ(s1->ModKeyCode(), MOD_CONTROL);
  Up(*s1, VK_F1);
  Up(*s1, VK_CONTROL);
  Down(*s1, 'A');
  EXPECT_EQ(W(s1->Text()), ExpectedName('A'));
  DWORD caret = 0;
  ::SendMessageW(BoxOf(*s1), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  EXPECT_EQ(caret, s1->Text().size());
}

TEST_F(HotKeyOnDesktop, TypedCharacterNeverLandsInTheBox) {
  HWND box = BoxOf(*s1);
  ::SendMessageW(box, WM_CHAR, 'x', 1);
  EXPECT_EQ(s1->Text(), texts::kNoKey);
}

TEST_F(HotKeyOnDesktop, BoxShowsNoContextMenuWhereAPlainTextBoxDoes) {
  auto plain = form->AddTextBox(platform::Placement{12, 67, 69, 19}, {});
  const HWND plainBox = reinterpret_cast<HWND>(plain->id());
  for (HWND window : {BoxOf(*s1), plainBox}) {
    RECT r;
    ::GetWindowRect(window, &r);
    MenuWatcher watcher;
    ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(r.left + 2, r.top + 2));
    Pump(300);
    EXPECT_EQ(watcher.sawMenu(), window == plainBox);
  }
}

TEST_F(HotKeyOnDesktop, SecondRegistrationIsRefusedWithTheMessageAndKeepsTheCombinationForLater) {
  AssignCtrlShiftF9(*s1);
  AssignCtrlShiftF9(*s2);
  s1->SetHotKeyEnabled(true);
  ASSERT_TRUE(s1->HotKeyEnabled());
  {
    MessageBoxCloser closer;
    s2->SetHotKeyEnabled(true);
    EXPECT_TRUE(closer.closed());
    EXPECT_EQ(closer.text(), platform::win32::WideCopy(texts::kHotkeyConflict));
  }
  EXPECT_FALSE(s2->HotKeyEnabled());
  EXPECT_EQ(W(s2->Text()), W(s1->Text()));
  EXPECT_EQ(s2->KeyCode(), kF9);
  EXPECT_EQ(s2->ModKeyCode(), MOD_CONTROL | MOD_SHIFT);
  EXPECT_TRUE(s1->HotKeyEnabled());
  s1->SetHotKeyEnabled(false);
  EXPECT_EQ(s2->TryEnable(), platform::HotKeyRegistration::Registered);
  s2->SetHotKeyEnabled(false);
}

TEST_F(HotKeyOnDesktop, MessageToTheHiddenWindowRaisesOnItsControlOnly) {
  AssignCtrlShiftF9(*s1);
  s1->SetHotKeyEnabled(true);
  ::PostMessageW(test::HotKeyWindowOfThisThread(), WM_HOTKEY, kS1Id, 0);
  Pump(100);
  EXPECT_EQ(s1Presses, 1);
  EXPECT_EQ(s2Presses, 0);
  s1->SetHotKeyEnabled(false);
}

// The system (Wine, older Windows) may send a hotkey message for every
// auto-repeat; with the key held down only the first counts.
TEST_F(HotKeyOnDesktop, HeldKeyRaisesOnceUntilReleased) {
  AssignCtrlShiftF9(*s1);
  s1->SetHotKeyEnabled(true);
  HWND hidden = test::HotKeyWindowOfThisThread();
  SendKey(VK_CONTROL, false);
  SendKey(VK_SHIFT, false);
  SendKey(kF9, false);
  Pump(100);
  for (int repeat = 0; repeat < 5; ++repeat) {
    SendKey(kF9, false);
    ::PostMessageW(hidden, WM_HOTKEY, kS1Id, 0);
    Pump(60);
  }
  EXPECT_EQ(s1Presses, 1);
  SendKey(kF9, true);
  SendKey(VK_SHIFT, true);
  SendKey(VK_CONTROL, true);
  Pump(150);
  ::PostMessageW(hidden, WM_HOTKEY, kS1Id, 0);
  Pump(50);
  EXPECT_EQ(s1Presses, 2);
  EXPECT_EQ(s2Presses, 0);
  s1->SetHotKeyEnabled(false);
}

TEST_F(HotKeyOnDesktop, KeyDownWhileRegisteredReleasesTheCombination) {
  AssignCtrlShiftF9(*s1);
  s1->SetHotKeyEnabled(true);
  Down(*s1, VK_F5);
  EXPECT_FALSE(s1->HotKeyEnabled());
  // Free again: the system accepts it for the second control.
  AssignCtrlShiftF9(*s2);
  s2->SetHotKeyEnabled(true);
  EXPECT_TRUE(s2->HotKeyEnabled());
  s2->SetHotKeyEnabled(false);
}

TEST(UserSettingsOnDesktop, ValuesRoundTripAndMissingOnesGiveTheDefault) {
  platform::win32::Win32Desktop desktop;
  platform::UserSettings& store = desktop.userSettings();
  EXPECT_EQ(store.Read(u"BrelvoxTest", u"VKCFG", u"S1Text", u"无"), u"无");
  store.Write(u"BrelvoxTest", u"VKCFG", u"S1Text", u"Ctrl + F1");
  store.Write(u"BrelvoxTest", u"VKCFG", u"S1KeyCode", u"112");
  EXPECT_EQ(store.Read(u"BrelvoxTest", u"VKCFG", u"S1Text", u"无"), u"Ctrl + F1");
  EXPECT_EQ(store.Read(u"BrelvoxTest", u"VKCFG", u"S1KeyCode", u"0"), u"112");
  ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Brelvox\\BrelvoxTest");
}

}  // namespace
}  // namespace bv::hotkey
