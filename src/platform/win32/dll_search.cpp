#include "platform/win32/dll_search.h"

#include <windows.h>

namespace bv::platform::win32 {

// Looked up, not imported: Windows 7 has it only with KB2533623, and a
// missing import would stop the program from starting at all.
DllSearch SearchSystemFolderOnly() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
  auto set = kernel32 == nullptr ? nullptr
                                 : reinterpret_cast<SetDirectories>(reinterpret_cast<void*>(
                                       ::GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  if (set != nullptr && set(LOAD_LIBRARY_SEARCH_SYSTEM32)) return DllSearch::SystemFolderOnly;
  ::SetDllDirectoryW(L"");
  return DllSearch::CurrentFolderRemoved;
}

}  // namespace bv::platform::win32
