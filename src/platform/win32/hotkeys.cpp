#include "platform/win32/hotkeys.h"

#include <windows.h>

#include <utility>

namespace bv::platform::win32 {

// Message-only: WM_HOTKEY and WM_TIMER reach it as they would a hidden
// top-level window, without the native window a top-level one costs under
// some window systems (Wine's X11 driver makes one for each). One window for
// every hotkey of the program: its ids tell them apart.
int Win32HotKeys::Attach(HotKeyTarget& target) {
  if (!window_) {
    window_.reset(::CreateWindowExW(0, L"#32770", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr));
    if (!window_) return 0;
    hook_.emplace(window_.get(), *this);
    catcher_.DeliverTo(window_.get());
  }
  const int id = nextId_++;
  targets_[id] = &target;
  return id;
}

Win32HotKeys::~Win32HotKeys() {
  for (const auto& [id, target] : targets_) catcher_.StopCatching(id);
  catcher_.DeliverTo(nullptr);
}

void Win32HotKeys::Detach(int id) {
  if (targets_.erase(id) == 0) return;
  StopCatching(id);
  registered_.erase(id);
  ::UnregisterHotKey(window_.get(), id);
  ::KillTimer(window_.get(), static_cast<UINT_PTR>(id));
}

HotKeyRegistration Win32HotKeys::Register(int id, unsigned modifiers, std::uint32_t key) {
  if (targets_.count(id) == 0) return HotKeyRegistration::Failed;
  if (::RegisterHotKey(window_.get(), id, modifiers, key)) {
    NoteRegistered(id, true);
    return HotKeyRegistration::Registered;
  }
  return ::GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? HotKeyRegistration::Conflict
                                                             : HotKeyRegistration::Failed;
}

void Win32HotKeys::Unregister(int id) {
  if (targets_.count(id) == 0) return;
  ::UnregisterHotKey(window_.get(), id);
  NoteRegistered(id, false);
}

void Win32HotKeys::NoteRegistered(int id, bool registered) {
  if (registered) {
    registered_.insert(id);
  } else {
    registered_.erase(id);
  }
  catcher_.SetRegistered(id, registered);
}

void Win32HotKeys::Catch(int id, unsigned modifiers, std::uint32_t key, BelongsHere belongsHere) {
  if (targets_.count(id) == 0) return;
  catcher_.Catch(id, modifiers, key, registered_.count(id) != 0, std::move(belongsHere));
}

void Win32HotKeys::StopCatching(int id) {
  catcher_.StopCatching(id);
}

void Win32HotKeys::RenewCatching() {
  catcher_.Renew();
}

void Win32HotKeys::StartTimer(int id, unsigned milliseconds) {
  if (targets_.count(id) != 0) ::SetTimer(window_.get(), static_cast<UINT_PTR>(id), milliseconds, nullptr);
}

void Win32HotKeys::StopTimer(int id) {
  if (targets_.count(id) != 0) ::KillTimer(window_.get(), static_cast<UINT_PTR>(id));
}

HotKeyTarget* Win32HotKeys::TargetOf(WPARAM id) const {
  auto it = targets_.find(static_cast<int>(id));
  return it != targets_.end() ? it->second : nullptr;
}

// A message that comes after its id was detached (posted before) is dropped.
LRESULT Win32HotKeys::OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == kPressedElsewhere) {
    if (HotKeyTarget* target = TargetOf(wp)) target->OnPressedElsewhere();
    return 0;
  }
  if (message == kCaughtReleased) {
    if (HotKeyTarget* target = TargetOf(wp)) target->OnCaughtReleased();
    return 0;
  }
  if (message == WM_HOTKEY || message == WM_TIMER) {
    if (HotKeyTarget* target = TargetOf(wp)) {
      if (message == WM_HOTKEY) {
        // The hook sees every press before the system's hotkeys do: one it
        // did not see was removed by the system.
        if (!catcher_.TakeNoteOfPress(static_cast<int>(wp))) catcher_.Renew();
        target->OnHotKey();
      } else {
        target->OnTimer();
      }
    }
    return 0;
  }
  return hook.PassOn(window, message, wp, lp);
}

bool Win32HotKeys::IsKeyDown(std::uint32_t key) {
  return key != 0 && (::GetAsyncKeyState(static_cast<int>(key)) & 0x8000) != 0;
}

// The keyboard delay setting, 0 to 3, is about 250 ms per step from 250 ms.
unsigned Win32HotKeys::RepeatDelayMilliseconds() {
  int delay = 1;
  ::SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
  return 250u * static_cast<unsigned>(delay + 1);
}

}  // namespace bv::platform::win32
