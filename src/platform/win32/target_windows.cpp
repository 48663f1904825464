#include "platform/win32/target_windows.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/win32/handles.h"

namespace bv::platform::win32 {
namespace {

// The mandatory integrity level of a process's token (the last part of its
// label's SID: 0x2000 medium, 0x3000 high).
std::optional<DWORD> IntegrityLevel(HANDLE process) {
  HANDLE raw = nullptr;
  if (!::OpenProcessToken(process, TOKEN_QUERY, &raw)) return std::nullopt;
  UniqueKernelHandle token(raw);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  std::vector<std::uint8_t> buffer(size);
  if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size)) return std::nullopt;
  PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
  UCHAR parts = *::GetSidSubAuthorityCount(sid);
  if (parts == 0) return std::nullopt;
  return *::GetSidSubAuthority(sid, parts - 1u);
}

}  // namespace

WindowId Win32TargetWindows::Foreground() { return reinterpret_cast<WindowId>(::GetForegroundWindow()); }

Integrity Win32TargetWindows::IntegrityAgainstOurs(WindowId window) {
  DWORD processId = 0;
  if (::GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId) == 0) return Integrity::Unknown;
  UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return Integrity::Unknown;
  std::optional<DWORD> theirs = IntegrityLevel(process.get());
  std::optional<DWORD> ours = IntegrityLevel(::GetCurrentProcess());
  if (!theirs || !ours) return Integrity::Unknown;
  return *theirs > *ours ? Integrity::Higher : Integrity::NotHigher;
}

}  // namespace bv::platform::win32
