// Real windows under the simulated user: key messages sent to the control
// with the thread's keyboard state set as a real key press would leave it.
#include <windows.h>

#include <functional>
#include <vector>

#include "contract/ui_harness.h"
#include "win32/hotkey_window.h"
#include "win32/pump_until.h"
#include "platform/win32/win32_desktop.h"

namespace bv::contract {
namespace {

constexpr int kOtherProgramHotKey = 0xB0B;

HWND Hwnd(platform::Control& control) { return reinterpret_cast<HWND>(control.id()); }

void SetKeyState(std::int16_t key, bool down) {
  BYTE state[256];
  ::GetKeyboardState(state);
  state[static_cast<BYTE>(key)] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

bool AltHeld() { return ::GetKeyState(VK_MENU) < 0; }

LPARAM KeyLParam(std::int16_t key, bool up) {
  LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
  return up ? (scan | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31)) : (scan | 1);
}

class Win32UiHarness final : public UiHarness {
 public:
  ~Win32UiHarness() override {
    if (otherRegistered_) ::UnregisterHotKey(nullptr, kOtherProgramHotKey);
    BYTE state[256] = {};
    ::SetKeyboardState(state);
  }
  platform::Desktop& desktop() override { return desktop_; }
  void KeyDown(platform::Control& control, std::int16_t key) override {
    if (!::IsWindowEnabled(Hwnd(control))) return;
    SetKeyState(key, true);
    ::SendMessageW(Hwnd(control), AltHeld() ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(key),
                   KeyLParam(key, false));
  }
  void KeyUp(platform::Control& control, std::int16_t key) override {
    if (!::IsWindowEnabled(Hwnd(control))) return;
    bool system = AltHeld();
    SetKeyState(key, false);
    ::SendMessageW(Hwnd(control), system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(key), KeyLParam(key, true));
  }
  void Type(platform::Control& control, char16_t character) override {
    if (::IsWindowEnabled(Hwnd(control))) ::SendMessageW(Hwnd(control), WM_CHAR, character, 1);
  }
  void Click(platform::Control& control) override {
    HWND window = Hwnd(control);
    if (!::IsWindowEnabled(window)) return;
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  }
  // As the list tells its parent after the user's choice.
  void Choose(platform::ComboBox& box, int index) override {
    HWND window = Hwnd(box);
    ::SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(::GetParent(window), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(window), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(window));
  }
  void OtherProgramRegisters(unsigned modifiers, std::uint32_t key) override {
    otherRegistered_ = ::RegisterHotKey(nullptr, kOtherProgramHotKey, modifiers, key) != FALSE;
  }
  void DeliverHotKey(int id) override {
    ::PostMessageW(test::HotKeyWindowOfThisThread(), WM_HOTKEY, static_cast<WPARAM>(id), 0);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  // Through the system's input, untagged, as the keyboard's own keys come:
  // the low-level hooks and the hotkeys see them.
  void PressAndRelease(unsigned modifiers, std::uint32_t key, const std::function<bool()>& handled) override {
    std::vector<WORD> held;
    if (modifiers & platform::mod::kControl) held.push_back(VK_CONTROL);
    if (modifiers & platform::mod::kShift) held.push_back(VK_SHIFT);
    if (modifiers & platform::mod::kAlt) held.push_back(VK_MENU);
    std::vector<INPUT> events;
    auto add = [&](WORD vk, bool up) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = vk;
      in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      events.push_back(in);
    };
    for (WORD vk : held) add(vk, false);
    add(static_cast<WORD>(key), false);
    add(static_cast<WORD>(key), true);
    for (auto it = held.rbegin(); it != held.rend(); ++it) add(*it, true);
    ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    test::PumpUntil(handled, 500);
  }

 private:
  platform::win32::Win32Desktop desktop_;
  bool otherRegistered_ = false;
};

}  // namespace

std::unique_ptr<UiHarness> MakeUiHarness() { return std::make_unique<Win32UiHarness>(); }

}  // namespace bv::contract
