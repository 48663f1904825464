#pragma once
// Owners for the Win32 handles this backend keeps.

#include <windows.h>

#include "platform/unique_resource.h"

namespace bv::platform::win32 {

struct WindowTraits {
  using Handle = HWND;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::DestroyWindow(h); }
};
using UniqueWindow = UniqueResource<WindowTraits>;

struct HookTraits {
  using Handle = HHOOK;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::UnhookWindowsHookEx(h); }
};
using UniqueHook = UniqueResource<HookTraits>;

struct EventTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return nullptr; }
  void Close(Handle h) { ::CloseHandle(h); }
};
using UniqueEvent = UniqueResource<EventTraits>;

// A hidden window that only receives messages; the program's own identity
// towards the clipboard and other desktop services.
UniqueWindow CreateMessageWindow();

}  // namespace bv::platform::win32
