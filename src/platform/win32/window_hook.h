#pragma once
// The one way this backend listens to a window: our procedure in front of the
// window's own, and the listener found through the window's user data. A
// window property would be asked of Wine's server on every message, and the
// common controls' subclass helpers keep their chain in one.

#include <windows.h>

namespace bv::platform::win32 {

class WindowHook;

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  // Handles the message, or passes it on with hook.PassOn.
  virtual LRESULT OnMessage(WindowHook& hook, HWND window, UINT message, WPARAM wp, LPARAM lp) = 0;
  // The window is being destroyed and the hook has let go of it.
  virtual void OnWindowGone() {}
};

// Hooks on one window stack up: the newest hears a message first and passes
// it on to the one before, the oldest to the window's own procedure. A hook
// is undone when it goes, in any order, or when the window is destroyed.
class WindowHook {
 public:
  WindowHook(HWND window, WindowListener& listener);
  ~WindowHook();
  WindowHook(const WindowHook&) = delete;
  WindowHook& operator=(const WindowHook&) = delete;

  LRESULT PassOn(HWND window, UINT message, WPARAM wp, LPARAM lp);

  // The newest listener of a window we hook; nullptr for any other window.
  static WindowListener* ListenerOf(HWND window);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  static WindowHook* Newest(HWND window);
  static LRESULT WindowGone(WindowHook* newest, HWND window, UINT message, WPARAM wp, LPARAM lp);

  HWND window_;
  WindowListener& listener_;
  WindowHook* older_ = nullptr;  // the next to hear a message
  WNDPROC own_ = nullptr;        // the window's own procedure, kept by the oldest hook
};

}  // namespace bv::platform::win32
