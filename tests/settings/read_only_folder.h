#pragma once
// A folder the program may not write to, for real: permission bits for an
// ordinary user, the immutable attribute for the superuser (whom permission
// bits do not bind). Undone when it ends, so that the folder can be removed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace bv::test {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
    if (::geteuid() != 0) {
      made_ = ::chmod(folder_.c_str(), 0555) == 0;
      if (!made_) why_ = "chmod failed";
      return;
    }
    made_ = SetImmutable(true);
    if (!made_) why_ = "the file system or the container refuses the immutable attribute";
  }
  ~ReadOnlyFolder() {
    if (!made_) return;
    if (::geteuid() != 0) {
      ::chmod(folder_.c_str(), 0755);
    } else {
      SetImmutable(false);
    }
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  explicit operator bool() const { return made_; }
  const std::string& why() const { return why_; }

 private:
  bool SetImmutable(bool on) const {
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string folder_;
  bool made_ = false;
  std::string why_;
};

}  // namespace bv::test
