// Holds a low-level keyboard hook that only passes each event on, on a
// thread at the priority of Brelvox's own hook: the least that any program
// with such a hook costs every key typed on the desktop. Writes the file
// named on its command line once the hook is in, and runs until ended.

#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK PassOn(int code, WPARAM message, LPARAM data) { return ::CallNextHookEx(nullptr, code, message, data); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: empty_hook READY_FILE\n");
    return 2;
  }
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD_LL, PassOn, ::GetModuleHandleW(nullptr), 0);
  if (hook == nullptr) {
    std::fprintf(stderr, "empty_hook: the hook was refused (%lu)\n", ::GetLastError());
    return 1;
  }
  HANDLE ready = ::CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready != INVALID_HANDLE_VALUE) ::CloseHandle(ready);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  ::UnhookWindowsHookEx(hook);
  return 0;
}
