#include "platform/win32/handles.h"

namespace bv::platform::win32 {

UniqueWindow CreateMessageWindow() {
  return UniqueWindow(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr));
}

}  // namespace bv::platform::win32
