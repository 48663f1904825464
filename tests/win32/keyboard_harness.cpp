// The keyboard contract's real desktop: the stand-in game in front, made
// before the key input as the game is there before the program's keys, and
// the user's hands played by key events without the keyboard's tag.
#include <windows.h>

#include <memory>
#include <thread>

#include "contract/harness.h"
#include "platform/win32/handles.h"
#include "platform/win32/key_input.h"
#include "platform/win32/keyboard_hook.h"
#include "platform/win32/modifier_tracker.h"
#include "win32/game_window.h"

namespace bv::contract {
namespace {

void InjectUsersKey(platform::VirtualKey key, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = key;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  // The right-hand Ctrl and Alt are the extended keys of their pairs.
  if (key == VK_RCONTROL || key == VK_RMENU || key == VK_LWIN || key == VK_RWIN) in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  ::SendInput(1, &in, sizeof in);
}

// A low-level hook of the test's own on a thread of its own: when the event
// of ours after the first `events` reaches it, it plays the user's key.
// Under Wine the key enters the input stream while that event of ours waits
// for the hook, so ahead of it: between two events of one batch, where a
// real key may land under Wine, and on Windows while any low-level hook is
// in place.
class KeyBetweenOurs {
 public:
  KeyBetweenOurs(std::size_t events, platform::VirtualKey key, bool down) : left_(events), key_(key), down_(down) {
    platform::win32::UniqueEvent ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this, event = ready.get()] {
      tOwner = this;
      MSG msg;
      ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
      threadId_ = ::GetCurrentThreadId();
      platform::win32::UniqueHook hook(::SetWindowsHookExW(WH_KEYBOARD_LL, Hook, ::GetModuleHandleW(nullptr), 0));
      ::SetEvent(event);
      while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    });
    ::WaitForSingleObject(ready.get(), 2000);
  }
  ~KeyBetweenOurs() {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  KeyBetweenOurs(const KeyBetweenOurs&) = delete;
  KeyBetweenOurs& operator=(const KeyBetweenOurs&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM message, LPARAM data) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if (code == HC_ACTION && tOwner != nullptr && key->dwExtraInfo == platform::win32::kInjectedTag &&
        tOwner->left_ != kDone && tOwner->left_-- == 0) {
      tOwner->left_ = kDone;
      InjectUsersKey(tOwner->key_, tOwner->down_);
    }
    return ::CallNextHookEx(nullptr, code, message, data);
  }

  static constexpr std::size_t kDone = SIZE_MAX;
  static thread_local KeyBetweenOurs* tOwner;
  std::size_t left_;
  platform::VirtualKey key_;
  bool down_;
  DWORD threadId_ = 0;
  std::thread thread_;
};

thread_local KeyBetweenOurs* KeyBetweenOurs::tOwner = nullptr;

class Win32KeyboardHarness final : public KeyboardHarness {
 public:
  Win32KeyboardHarness() {
    // Under Wine a window that has just got the focus brings the key state in
    // line with the X server's when it handles the focus, which would undo a
    // key pressed before: the stand-in goes past what it has pending.
    game_.WaitForKeys(0, 0);
  }
  ~Win32KeyboardHarness() override {
    between_.clear();
    for (platform::VirtualKey key : pressed_) {
      if (::GetAsyncKeyState(key) & 0x8000) InjectUsersKey(key, false);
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

  // Under Wine a focus change of the stand-in may bring the key state in
  // line with the X server's, where no key is held, after our press: pressed
  // again once the stand-in has gone past what it has pending.
  void UserKey(platform::VirtualKey key, bool down) override {
    for (int attempt = 0; attempt < 3; ++attempt) {
      InjectUsersKey(key, down);
      KeyComesTo(key, down);
      game_.WaitForKeys(0, 0);
      if (((::GetAsyncKeyState(key) & 0x8000) != 0) == down) break;
    }
    if (down) pressed_.push_back(key);
  }

  void UserKeyAtOnce(platform::VirtualKey key, bool down) override {
    InjectUsersKey(key, down);
    if (down) pressed_.push_back(key);
  }

  void UserKeyAfterOurs(std::size_t events, platform::VirtualKey key, bool down) override {
    between_.push_back(std::make_unique<KeyBetweenOurs>(events, key, down));
    if (down) pressed_.push_back(key);
  }

  std::vector<std::string> GameKeys(std::size_t count) override { return game_.WaitForKeys(count); }

  // Under Wine, in about one run of five, a modifier we pressed back is up
  // again within a second although the game saw it down: Wine brings its
  // key state in line with the X server's, where no key is held. The game's
  // view (the keys above) is checked; a real held key is the X server's too.
  // A key that should be up has nothing to bring it down.
  bool KeyDownAfterRunIsReliable() const override { return false; }

 private:
  test::GameWindow game_;
  platform::win32::KeyboardHook hook_;
  platform::win32::Win32KeyInput input_{hook_.tracker()};
  std::vector<platform::VirtualKey> pressed_;
  std::vector<std::unique_ptr<KeyBetweenOurs>> between_;
};

}  // namespace

std::unique_ptr<KeyboardHarness> MakeKeyboardHarness() { return std::make_unique<Win32KeyboardHarness>(); }

}  // namespace bv::contract
