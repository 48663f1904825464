#pragma once
// One private-profile file on disk, read whole at every call and replaced
// whole at every write; nothing is kept between calls, so a change made by
// hand between two calls is seen by the next one. A Batch is the exception:
// for the few moments of a run of calls it keeps the file in memory.
//
// A file in code page 936 holds only what that code page holds: texts pass
// through it on their way in and out, and a character it lacks reads and
// writes as "?", the same on every system. A UTF-8 or UTF-16 file holds
// every character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "settings/profile_document.h"

namespace bv::settings {

// No player's file comes near this: a thousand schemes of eight long texts
// take about 5 MB. A larger file is not read, and therefore never written.
inline constexpr std::size_t kMaxProfileFileSize = 16 * 1024 * 1024;

enum class ProfileCondition {
  Usable,      // read, or absent (a first start)
  Unreadable,  // there, but could not be read (locked, no permission)
  TooLarge,    // larger than kMaxProfileFileSize, or too large to hold in memory
};

class ProfileFile {
 public:
  class Batch;

  ProfileFile(platform::FileSystem& files, platform::TextCodec& codec) : files_(files), codec_(codec) {}

  // nullopt when the file, the section or the key is absent, or the file
  // cannot be read.
  std::optional<std::u16string> Read(std::u16string_view path, std::u16string_view section,
                                     std::u16string_view key) const;

  // Written when the file on disk holds the value afterwards (also when it
  // held it already). A file that exists but cannot be read is left alone:
  // writing it from scratch would lose everything else in it.
  platform::WriteOutcome Write(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                               std::u16string_view value);

  // A key's line, or a section with all its lines, taken out; a section's
  // header renamed, its lines kept. Written when the file on disk is as asked
  // afterwards; inside a Batch, as Write.
  platform::WriteOutcome RemoveKey(std::u16string_view path, std::u16string_view section, std::u16string_view key);
  platform::WriteOutcome RemoveSection(std::u16string_view path, std::u16string_view section);
  platform::WriteOutcome RenameSection(std::u16string_view path, std::u16string_view from, std::u16string_view to);

  // The characters of text that the file cannot hold, each once, in the
  // order they first appear; none when it holds them all. A file that does
  // not exist yet will be in code page 936.
  std::vector<std::u16string> Unstorable(std::u16string_view path, std::u16string_view text) const;

  // The text as it comes back from a file in code page 936: cut at its first
  // NUL, and every character that code page lacks turned into "?".
  std::u16string ThroughCodePage(std::u16string_view text) const;

  // How the file was found when it was last read. A file that cannot be
  // read is left as it is: reads give the callers' defaults, writes fail.
  ProfileCondition LastCondition() const { return condition_; }

 private:
  struct Change {
    enum class Kind { Set, RemoveKey, RemoveSection, RenameSection } kind = Kind::Set;
    std::u16string section, key, value;  // a rename's new name in value
  };
  // The file of an open Batch: read once, with the batch's changes applied.
  struct Held {
    std::u16string path;
    int depth = 0;
    bool loaded = false;                      // read from the disk on first use
    std::optional<ProfileDocument> document;  // none when the file is there but unreadable
    std::vector<Change> changes;                // not yet on the disk
  };

  // The file's bytes, an absent file having none; false when the file is
  // there but cannot be read.
  bool ReadBytes(std::u16string_view path, platform::Bytes& bytes) const;
  // The file's document, an absent file being an empty one; none when the
  // file is there but cannot be read.
  std::optional<ProfileDocument> Load(std::u16string_view path) const;
  // Reads the file on first use; null when it is there but unreadable.
  const ProfileDocument* HeldDocument(std::u16string_view path) const;
  // The document of the file at path: the batch's, or read now.
  const ProfileDocument* Document(std::u16string_view path, std::optional<ProfileDocument>& loaded) const;
  // The text as the document will hold it.
  std::u16string AsStored(const ProfileDocument& doc, std::u16string_view text) const;
  bool Apply(ProfileDocument& doc, const Change& change) const;
  platform::WriteOutcome Record(std::u16string_view path, Change change);
  // Applies the changes to the file as it is on the disk now; `applied`, a
  // document with the changes in, is written as it is when it was read from
  // exactly what the disk holds.
  platform::WriteOutcome WriteChanges(std::u16string_view path, const std::vector<Change>& changes,
                                      const ProfileDocument* applied = nullptr);

  platform::FileSystem& files_;
  platform::TextCodec& codec_;
  mutable std::optional<Held> held_;  // filled lazily, also by reads
  mutable ProfileCondition condition_ = ProfileCondition::Usable;
};

// Reading many values and writing many defaults one by one costs a read of
// the whole file and a flushed rewrite per value: a list of a thousand
// schemes, or a large file, would take minutes. Inside a Batch every call for
// its path reads the file kept in memory, and the writes reach the disk
// together, as one replacement, at Commit or when the outermost Batch of
// that path ends. A save inside one Batch is all or nothing.
//
// Inside a Batch, Write reports Written once the change is accepted; whether
// it reached the disk is Commit's answer. Batches of the same path nest (the
// inner one joins the outer); a Batch opened for another path while one is
// open does nothing, and its calls go straight to the disk.
class ProfileFile::Batch {
 public:
  Batch(ProfileFile& file, std::u16string path);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Writes the changes made so far (re-applied to the file as it is on the
  // disk now, so that nothing written meanwhile by others is lost). After a
  // commit, the next read of the batch reads the file again.
  platform::WriteOutcome Commit();
  // Forgets the changes not yet written: the file stays as it was.
  void Discard();

 private:
  ProfileFile* file_;  // null when this Batch holds nothing
};

}  // namespace bv::settings
