#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/unique_resource.h"
#include "platform/portable/utf16.h"

namespace bv::platform {
namespace {

using Descriptor = UniqueHandle<int, ::close, -1>;

WriteOutcome FromErrno() {
  return errno == EACCES || errno == EPERM || errno == EROFS ? WriteOutcome::Denied : WriteOutcome::Failed;
}

bool WriteAll(int fd, const Bytes& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

PosixFileSystem::PosixFileSystem() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  std::string exe = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(".");
  programFolder_ = Utf8ToUtf16(FolderOf(exe));
}

std::string PosixFileSystem::NativePath(std::u16string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size();) {
    char32_t c = NextCodePoint(path, i);
    AppendUtf8(out, c == U'\\' ? U'/' : c);
  }
  return out;
}

ReadOutcome PosixFileSystem::ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) {
  Descriptor fd(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed;
  contents.clear();
  std::uint8_t buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadOutcome::Failed;
    if (n == 0) return ReadOutcome::Read;
    if (static_cast<std::size_t>(n) > limit - contents.size()) {
      contents.clear();
      return ReadOutcome::TooLarge;
    }
    contents.insert(contents.end(), buffer, buffer + n);
  }
}

WriteOutcome PosixFileSystem::ReplaceWholeFile(std::u16string_view path, const Bytes& contents) {
  const std::string target = NativePath(path);
  const std::string temp = NativePath(TempPath(path));

  mode_t mode = 0644;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return WriteOutcome::Denied;
    if (::access(target.c_str(), W_OK) != 0) return FromErrno();
    mode = old.st_mode & 07777;
  }

  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd) return FromErrno();
  Report(ReplaceStep::TempCreated);
  auto fail = [&](WriteOutcome outcome) {
    fd.reset();
    ::unlink(temp.c_str());
    return outcome;
  };
  if (!WriteAll(fd.get(), contents) || ::fchmod(fd.get(), mode) != 0) return fail(FromErrno());
  Report(ReplaceStep::TempWritten);
  if (::fsync(fd.get()) != 0) return fail(WriteOutcome::Failed);
  if (::close(fd.release()) != 0) return fail(WriteOutcome::Failed);
  Report(ReplaceStep::TempFlushed);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(FromErrno());
  // The rename itself is durable only once the folder is flushed.
  Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
  Report(ReplaceStep::Renamed);
  return WriteOutcome::Written;
}

}  // namespace bv::platform
