#include "platform/win32/window_hook.h"

#include <vector>

namespace bv::platform::win32 {

WindowHook::WindowHook(HWND window, WindowListener& listener) : window_(window), listener_(listener) {
  if (window_ == nullptr) return;
  older_ = Newest(window_);
  if (older_ == nullptr) {
    own_ = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window_, GWLP_WNDPROC));
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
  } else {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

WindowHook::~WindowHook() {
  if (window_ == nullptr) return;
  WindowHook* newest = Newest(window_);
  if (newest == this) {
    if (older_ != nullptr) {
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(older_));
      return;
    }
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    // Were a foreign procedure in front of ours now, ours would stay in its
    // chain and pass everything to the window class's procedure.
    if (::GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(Proc)) {
      ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own_));
    }
    return;
  }
  // Out of order: the newer hook in front of this one takes over its place.
  for (WindowHook* hook = newest; hook != nullptr; hook = hook->older_) {
    if (hook->older_ != this) continue;
    hook->older_ = older_;
    if (older_ == nullptr) hook->own_ = own_;
    return;
  }
}

LRESULT WindowHook::PassOn(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (older_ != nullptr) return older_->listener_.OnMessage(*older_, window, message, wp, lp);
  WNDPROC own = own_ != nullptr ? own_ : reinterpret_cast<WNDPROC>(::GetClassLongPtrW(window, GCLP_WNDPROC));
  return ::CallWindowProcW(own, window, message, wp, lp);
}

WindowListener* WindowHook::ListenerOf(HWND window) {
  if (window == nullptr || ::GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(Proc)) {
    return nullptr;
  }
  WindowHook* newest = Newest(window);
  return newest == nullptr ? nullptr : &newest->listener_;
}

WindowHook* WindowHook::Newest(HWND window) {
  if (::GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(Proc)) return nullptr;
  return reinterpret_cast<WindowHook*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK WindowHook::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto* newest = reinterpret_cast<WindowHook*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (newest == nullptr) {
    auto own = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(window, GCLP_WNDPROC));
    return ::CallWindowProcW(own, window, message, wp, lp);
  }
  if (message == WM_NCDESTROY) return WindowGone(newest, window, message, wp, lp);
  return newest->listener_.OnMessage(*newest, window, message, wp, lp);
}

// Every hook lets go first: a listener told of the end may drop its hook.
LRESULT WindowHook::WindowGone(WindowHook* newest, HWND window, UINT message, WPARAM wp, LPARAM lp) {
  std::vector<WindowHook*> hooks;
  WNDPROC own = nullptr;
  for (WindowHook* hook = newest; hook != nullptr; hook = hook->older_) {
    hooks.push_back(hook);
    own = hook->own_;
  }
  ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
  for (WindowHook* hook : hooks) {
    hook->window_ = nullptr;
    hook->older_ = nullptr;
  }
  for (WindowHook* hook : hooks) hook->listener_.OnWindowGone();
  return ::CallWindowProcW(own, window, message, wp, lp);
}

}  // namespace bv::platform::win32
