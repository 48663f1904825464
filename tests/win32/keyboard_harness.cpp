// The keyboard contract's real desktop: the stand-in game in front, made
// before the key input as the game is there before the program's keys, and
// the user's hands played by key events without the keyboard's tag.
#include <windows.h>

#include "contract/harness.h"
#include "platform/win32/key_input.h"
#include "win32/game_window.h"

namespace bv::contract {
namespace {

class Win32KeyboardHarness final : public KeyboardHarness {
 public:
  Win32KeyboardHarness() {
    // Under Wine a window that has just got the focus brings the key state in
    // line with the X server's when it handles the focus, which would undo a
    // key pressed before: the stand-in goes past what it has pending.
    game_.WaitForKeys(0, 0);
  }
  ~Win32KeyboardHarness() override {
    for (platform::VirtualKey key : pressed_) {
      if (::GetAsyncKeyState(key) & 0x8000) Inject(key, false);
    }
  }

  platform::WindowId Game() override { return reinterpret_cast<platform::WindowId>(game_.window()); }
  platform::KeyInput& keyInput() override { return input_; }

  // A person's press is in the key state long before the next thing happens;
  // an injected one, while a low-level hook is in place, only once the hook
  // has passed it on.
  bool KeyComesTo(platform::VirtualKey key, bool down) override {
    for (int i = 0; i < 200; ++i) {
      if (((::GetAsyncKeyState(key) & 0x8000) != 0) == down) return true;
      ::Sleep(5);
    }
    return false;
  }

  void UserKey(platform::VirtualKey key, bool down) override {
    Inject(key, down);
    KeyComesTo(key, down);
    if (down) pressed_.push_back(key);
  }

  std::vector<std::string> GameKeys(std::size_t count) override { return game_.WaitForKeys(count); }

  // Under Wine, in about one run of five, a modifier we pressed back is up
  // again within a second although the game saw it down: Wine brings its
  // key state in line with the X server's, where no key is held. The game's
  // view (the keys above) is checked; a real held key is the X server's too.
  bool KeyStateAfterRunIsReliable() const override { return false; }

 private:
  static void Inject(platform::VirtualKey key, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    // The right-hand Ctrl and Alt are the extended keys of their pairs.
    if (key == VK_RCONTROL || key == VK_RMENU || key == VK_LWIN || key == VK_RWIN) in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    ::SendInput(1, &in, sizeof in);
  }

  test::GameWindow game_;
  platform::win32::Win32KeyInput input_;
  std::vector<platform::VirtualKey> pressed_;
};

}  // namespace

std::unique_ptr<KeyboardHarness> MakeKeyboardHarness() { return std::make_unique<Win32KeyboardHarness>(); }

}  // namespace bv::contract
