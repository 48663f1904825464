#pragma once
#include <map>
#include <optional>
#include <set>

#include "platform/hotkeys.h"
#include "platform/win32/handles.h"
#include "platform/win32/key_catcher.h"
#include "platform/win32/window_hook.h"

namespace bv::platform::win32 {

// One message-only window of the dialog class, made at the first Attach and
// kept until the desktop goes; its WM_HOTKEY and WM_TIMER go to the target of
// their id (the hotkey's id is the timer's).
class Win32HotKeys final : public HotKeys, public WindowListener {
 public:
  explicit Win32HotKeys(KeyCatcher& catcher) : catcher_(catcher) {}
  // The window's registrations go with it (DestroyWindow), and nothing
  // stays caught for it.
  ~Win32HotKeys() override;
  Win32HotKeys(const Win32HotKeys&) = delete;
  Win32HotKeys& operator=(const Win32HotKeys&) = delete;

  int Attach(HotKeyTarget& target) override;
  void Detach(int id) override;
  HotKeyRegistration Register(int id, unsigned modifiers, std::uint32_t key) override;
  void Unregister(int id) override;
  void Catch(int id, unsigned modifiers, std::uint32_t key, BelongsHere belongsHere) override;
  void StopCatching(int id) override;
  void RenewCatching() override;
  void StartTimer(int id, unsigned milliseconds) override;
  void StopTimer(int id) override;
  bool IsKeyDown(std::uint32_t key) override;
  unsigned RepeatDelayMilliseconds() override;

 private:
  LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) override;
  HotKeyTarget* TargetOf(WPARAM id) const;
  void NoteRegistered(int id, bool registered);

  // Declared in this order so that the hook is undone before the window goes.
  UniqueWindow window_;
  std::optional<WindowHook> hook_;
  std::map<int, HotKeyTarget*> targets_;
  std::set<int> registered_;
  int nextId_ = 1;
  // Posts to the window; catches nothing once every id is detached.
  KeyCatcher& catcher_;
};

}  // namespace bv::platform::win32
