#include "platform/win32/target_windows.h"

#include <cstdint>
#include <vector>

#include "platform/win32/handles.h"

namespace bv::platform::win32 {
namespace {

LevelRead Denied() {
  LevelRead read;
  read.denied = ::GetLastError() == ERROR_ACCESS_DENIED;
  return read;
}

LevelRead ReadLevel(HANDLE process) {
  HANDLE raw = nullptr;
  if (!::OpenProcessToken(process, TOKEN_QUERY, &raw)) return Denied();
  UniqueKernelHandle token(raw);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<std::uint8_t> buffer(size);
  if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size)) return {};
  PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
  UCHAR parts = *::GetSidSubAuthorityCount(sid);
  if (parts == 0) return {};
  return {*::GetSidSubAuthority(sid, parts - 1u), false};
}

}  // namespace

Integrity CompareIntegrity(const LevelRead& theirs, const LevelRead& ours) {
  if (theirs.denied) return Integrity::Higher;
  if (!theirs.level || !ours.level) return Integrity::Unknown;
  return *theirs.level > *ours.level ? Integrity::Higher : Integrity::NotHigher;
}

WindowId Win32TargetWindows::Foreground() { return reinterpret_cast<WindowId>(::GetForegroundWindow()); }

Integrity Win32TargetWindows::IntegrityAgainstOurs(WindowId window) {
  DWORD processId = 0;
  if (::GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId) == 0) return Integrity::Unknown;
  UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  LevelRead theirs = process ? ReadLevel(process.get()) : Denied();
  return CompareIntegrity(theirs, ReadLevel(::GetCurrentProcess()));
}

}  // namespace bv::platform::win32
