#pragma once
// Owners for the Win32 handles this backend keeps, one line each.

#include <windows.h>
#include <oleauto.h>

#include "platform/unique_resource.h"

namespace bv::platform::win32 {

inline HANDLE InvalidFileHandle() { return INVALID_HANDLE_VALUE; }
template <class Interface>
void ReleaseCom(Interface* object) {
  object->Release();
}

using UniqueWindow = UniqueHandle<HWND, ::DestroyWindow>;
using UniqueHook = UniqueHandle<HHOOK, ::UnhookWindowsHookEx>;
using UniqueKernelHandle = UniqueHandle<HANDLE, ::CloseHandle>;  // a process, thread or event
using UniqueEvent = UniqueKernelHandle;
using UniqueFile = UniqueHandle<HANDLE, ::CloseHandle, InvalidFileHandle>;
using UniqueRegKey = UniqueHandle<HKEY, ::RegCloseKey>;
using UniqueBrush = UniqueHandle<HBRUSH, ::DeleteObject>;
using UniqueFont = UniqueHandle<HFONT, ::DeleteObject>;
using UniqueMenu = UniqueHandle<HMENU, ::DestroyMenu>;
using UniqueIcon = UniqueHandle<HICON, ::DestroyIcon>;
using UniqueBstr = UniqueHandle<BSTR, ::SysFreeString>;
template <class Interface>
using UniqueCom = UniqueHandle<Interface*, ReleaseCom<Interface>>;

// A hidden window that only receives messages; the program's own identity
// towards the clipboard and other desktop services.
UniqueWindow CreateMessageWindow();

}  // namespace bv::platform::win32
