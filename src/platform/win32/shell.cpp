#include "platform/win32/shell.h"

#include <windows.h>

#include <string>

#include "platform/portable/command_line.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace bv::platform::win32 {
namespace {

std::wstring SystemProgram(const std::wstring& name) {
  wchar_t windows[MAX_PATH], system[MAX_PATH];
  UINT w = ::GetWindowsDirectoryW(windows, MAX_PATH), s = ::GetSystemDirectoryW(system, MAX_PATH);
  if (w == 0 || w >= MAX_PATH || s == 0 || s >= MAX_PATH) return {};
  std::wstring folders = std::wstring(windows) + L";" + system;
  wchar_t found[MAX_PATH];
  DWORD length = ::SearchPathW(folders.c_str(), name.c_str(), L".exe", MAX_PATH, found, nullptr);
  return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(found, length);
}

}  // namespace

bool Win32Shell::Start(const std::u16string& program, const std::u16string& argument, ShowCommand show) {
  std::wstring path = SystemProgram(WideCopy(program));
  if (path.empty()) return false;
  std::u16string quoted = QuoteArgument(argument);
  std::wstring commandLine = L"\"" + path + L"\" " + WideCopy(quoted);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return false;
  }
  UniqueKernelHandle process(started.hProcess), thread(started.hThread);
  return true;
}

}  // namespace bv::platform::win32
