#include "platform/win32/file_system.h"

#include <windows.h>

#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/last_resort.h"
#include "platform/win32/message_wait.h"
#include "platform/win32/program_file.h"
#include "platform/win32/wide.h"

namespace bv::platform::win32 {
namespace {


WriteOutcome FromError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return WriteOutcome::Denied;
    default:
      return WriteOutcome::Failed;
  }
}

WriteOutcome FromLastError() { return FromError(::GetLastError()); }

// Antivirus, indexers and backup tools open a file for a moment just after it
// changed; the rename over it fails while they hold it.
bool HeldByAnotherProgram(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}
constexpr int kRenameAttempts = 11;
constexpr DWORD kRenamePauseMs = 50;  // about half a second in all

// The attributes a replacement keeps: the rename would otherwise leave the
// new file plain, a hidden bvset.ini shown again.
DWORD KeptAttributes(DWORD old) {
  constexpr DWORD kKept =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  DWORD kept = old == INVALID_FILE_ATTRIBUTES ? 0 : old & kKept;
  return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

std::u16string Win32FileSystem::ProgramFolder() {
  std::wstring path = ProgramFilePath();
  std::size_t sep = path.rfind(L'\\');
  if (sep == std::wstring::npos) return {};
  // A drive's root keeps its separator ("C:\"), as the folder's own name.
  path.resize(sep == 2 && path[1] == L':' ? sep + 1 : sep);
  return std::u16string(path.begin(), path.end());
}

ReadOutcome Win32FileSystem::ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) {
  contents.clear();
  UniqueFile file(::CreateFileW(WideCopy(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadOutcome::Missing : ReadOutcome::Failed;
  }
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file.get(), &size)) return ReadOutcome::Failed;
  if (static_cast<unsigned long long>(size.QuadPart) > limit) return ReadOutcome::TooLarge;
  contents.assign(static_cast<std::size_t>(size.QuadPart), 0);
  std::size_t done = 0;
  while (done < contents.size()) {
    DWORD n = 0;
    if (!::ReadFile(file.get(), contents.data() + done, static_cast<DWORD>(contents.size() - done), &n, nullptr)) {
      return ReadOutcome::Failed;
    }
    if (n == 0) break;
    done += n;
  }
  contents.resize(done);
  return ReadOutcome::Read;
}

WriteOutcome Win32FileSystem::ReplaceWholeFile(std::u16string_view path, const Bytes& contents) {
  if (EndingAfterFault()) return WriteOutcome::Failed;
  const std::wstring target = WideCopy(path);
  const std::wstring temp = WideCopy(TempPath(path));

  // The rename would replace a read-only file on some systems; the attribute
  // is the user's way of saying the file must stay as it is.
  DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return WriteOutcome::Denied;

  // A temporary file left by a crash may carry other attributes, which
  // would make creating it over the old one fail.
  ::DeleteFileW(temp.c_str());
  UniqueFile file(
      ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, KeptAttributes(attributes), nullptr));
  if (!file) return FromLastError();
  Report(ReplaceStep::TempCreated);
  auto fail = [&](WriteOutcome outcome) {
    file.reset();
    ::DeleteFileW(temp.c_str());
    return outcome;
  };
  std::size_t done = 0;
  while (done < contents.size()) {
    DWORD n = 0;
    if (!::WriteFile(file.get(), contents.data() + done, static_cast<DWORD>(contents.size() - done), &n, nullptr) ||
        n == 0) {
      return fail(FromLastError());
    }
    done += n;
  }
  Report(ReplaceStep::TempWritten);
  if (!::FlushFileBuffers(file.get())) return fail(WriteOutcome::Failed);
  file.reset();
  Report(ReplaceStep::TempFlushed);
  for (int attempt = 1; !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
       ++attempt) {
    DWORD error = ::GetLastError();
    if (!HeldByAnotherProgram(error) || attempt == kRenameAttempts) return fail(FromError(error));
    // Other programs' messages to our windows are answered meanwhile.
    WaitAnsweringUntil([] { return false; }, kRenamePauseMs);
  }
  Report(ReplaceStep::Renamed);
  return WriteOutcome::Written;
}

}  // namespace bv::platform::win32
