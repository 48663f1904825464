#pragma once
// Whole-file access for the settings file. Paths are full Windows paths in
// UTF-16 ("D:\Tools\bvset.ini"); a doubled separator names the same file as a
// single one, as the system's file naming reads it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace bv::platform {

enum class ReadOutcome {
  Read,     // the contents are the file's
  Missing,  // no such file: a first start, not an error
  Failed,   // the file is there but could not be read (locked, no permission)
  TooLarge, // the file is larger than the reader's limit: nothing was read
};

enum class WriteOutcome {
  Written,  // the new contents are on the disk
  Denied,   // read-only file or folder, no permission: nothing changed
  Failed,   // any other failure (disk full, device gone): nothing changed
};

// The moments of a replacement after which a crash may strike; the backends
// report them to an observer so that tests can look at the disk, or crash, there.
enum class ReplaceStep { TempCreated, TempWritten, TempFlushed, Renamed };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The folder of the program's executable file, without a trailing
  // separator unless it is a drive's root ("D:\Tools", "C:\").
  virtual std::u16string ProgramFolder() = 0;

  // A file of more than `limit` bytes is not read at all: its size is
  // known before its contents are held in memory.
  virtual ReadOutcome ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) = 0;

  // Replaces the whole file, creating it if needed. A crash or power cut at
  // any moment leaves either the old file or the new one, never a torn one:
  // the contents go to a temporary file in the same folder, which is flushed
  // and then renamed over the old file. A read-only file is not replaced;
  // the new file keeps the old one's other attributes (hidden). A file that
  // another program holds open for a moment is waited for, about half a
  // second at most.
  virtual WriteOutcome ReplaceWholeFile(std::u16string_view path, const Bytes& contents) = 0;
};

using ReplaceObserver = std::function<void(ReplaceStep)>;

}  // namespace bv::platform
