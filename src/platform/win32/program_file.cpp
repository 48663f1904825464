#include "platform/win32/program_file.h"

#include <windows.h>

namespace bv::platform::win32 {

// GetModuleFileNameW truncates a path that does not fit and says so only by
// filling the whole buffer: the buffer grows until the path fits.
std::wstring ProgramFilePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace bv::platform::win32
