#include "settings/profile_file.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/portable/utf16.h"

namespace bv::settings {

using platform::Bytes;
using platform::ReadOutcome;
using platform::WriteOutcome;

std::u16string ProfileFile::ThroughCodePage(std::u16string_view text) const {
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return {};
  Bytes bytes(text.size() * 2);
  std::size_t n = codec_.WideToMultiByte(platform::kCodePageGbk, text, bytes.data(), bytes.size());
  // A converter that fails outright must not turn a text into nothing; the
  // document refuses what it cannot encode.
  if (n == 0) return std::u16string(text);
  return codec_.MultiByteToWide(platform::kCodePageGbk, bytes.data(), n);
}

bool ProfileFile::ReadBytes(std::u16string_view path, Bytes& bytes) const {
  bytes.clear();
  switch (files_.ReadWholeFile(path, bytes, kMaxProfileFileSize)) {
    case ReadOutcome::Read:
    case ReadOutcome::Missing:
      condition_ = ProfileCondition::Usable;
      return true;
    case ReadOutcome::Failed: condition_ = ProfileCondition::Unreadable; break;
    case ReadOutcome::TooLarge: condition_ = ProfileCondition::TooLarge; break;
  }
  bytes.clear();
  return false;
}

// A file within the limit whose lines still do not fit in memory (a 32-bit
// process with little left) counts as too large, as one beyond the limit.
std::optional<ProfileDocument> ProfileFile::Load(std::u16string_view path) const {
  try {
    Bytes bytes;
    if (!ReadBytes(path, bytes)) return std::nullopt;
    return ProfileDocument::Parse(bytes, codec_);
  } catch (const std::bad_alloc&) {
    condition_ = ProfileCondition::TooLarge;
    return std::nullopt;
  }
}

std::u16string ProfileFile::AsStored(const ProfileDocument& doc, std::u16string_view text) const {
  if (doc.encoding() == ProfileEncoding::CodePage936) return ThroughCodePage(text);
  return std::u16string(text.substr(0, text.find(u'\0')));
}

bool ProfileFile::Apply(ProfileDocument& doc, const Change& change) const {
  const std::u16string section = AsStored(doc, change.section);
  switch (change.kind) {
    case Change::Kind::Set: return doc.Set(section, AsStored(doc, change.key), AsStored(doc, change.value));
    case Change::Kind::RemoveKey: return doc.RemoveKey(section, AsStored(doc, change.key));
    case Change::Kind::RemoveSection: return doc.RemoveSection(section);
    case Change::Kind::RenameSection: return doc.RenameSection(section, AsStored(doc, change.value));
  }
  return false;
}

const ProfileDocument* ProfileFile::Document(std::u16string_view path, std::optional<ProfileDocument>& loaded) const {
  if (held_ && held_->path == path) return HeldDocument(path);  // a missing file holds what the batch wrote
  loaded = Load(path);
  return loaded ? &*loaded : nullptr;
}

std::optional<std::u16string> ProfileFile::Read(std::u16string_view path, std::u16string_view section,
                                                std::u16string_view key) const {
  std::optional<ProfileDocument> loaded;
  const ProfileDocument* doc = Document(path, loaded);
  if (!doc) return std::nullopt;
  std::optional<std::u16string> value = doc->Get(AsStored(*doc, section), AsStored(*doc, key));
  if (!value) return std::nullopt;
  return AsStored(*doc, *value);
}

std::vector<std::u16string> ProfileFile::Unstorable(std::u16string_view path, std::u16string_view text) const {
  std::optional<ProfileDocument> loaded;
  const ProfileDocument* doc = Document(path, loaded);
  std::vector<std::u16string> lacking;
  if (doc && doc->encoding() != ProfileEncoding::CodePage936) return lacking;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    platform::NextCodePoint(text, i);
    const std::u16string character(text.substr(start, i - start));
    if (character == u"\0" || ThroughCodePage(character) == character) continue;
    if (std::find(lacking.begin(), lacking.end(), character) == lacking.end()) lacking.push_back(character);
  }
  return lacking;
}

WriteOutcome ProfileFile::Write(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                                std::u16string_view value) {
  return Record(path, {Change::Kind::Set, std::u16string(section), std::u16string(key), std::u16string(value)});
}

WriteOutcome ProfileFile::RemoveKey(std::u16string_view path, std::u16string_view section, std::u16string_view key) {
  return Record(path, {Change::Kind::RemoveKey, std::u16string(section), std::u16string(key), {}});
}

WriteOutcome ProfileFile::RemoveSection(std::u16string_view path, std::u16string_view section) {
  return Record(path, {Change::Kind::RemoveSection, std::u16string(section), {}, {}});
}

WriteOutcome ProfileFile::RenameSection(std::u16string_view path, std::u16string_view from, std::u16string_view to) {
  return Record(path, {Change::Kind::RenameSection, std::u16string(from), {}, std::u16string(to)});
}

WriteOutcome ProfileFile::Record(std::u16string_view path, Change change) {
  if (!held_ || held_->path != path) return WriteChanges(path, {change});

  if (!HeldDocument(path)) return WriteOutcome::Failed;  // there, but unreadable
  if (!Apply(*held_->document, change)) return WriteOutcome::Failed;
  held_->changes.push_back(std::move(change));
  return WriteOutcome::Written;
}

// Always applied to the file as it is on the disk at this moment.
WriteOutcome ProfileFile::WriteChanges(std::u16string_view path, const std::vector<Change>& changes,
                                       const ProfileDocument* applied) {
  Bytes before, after;
  try {
    if (!ReadBytes(path, before)) return WriteOutcome::Failed;
    if (applied && applied->ParsedFrom(before)) {
      after = applied->Serialize();
    } else {
      ProfileDocument doc = ProfileDocument::Parse(before, codec_);
      for (const Change& change : changes) {
        if (!Apply(doc, change)) return WriteOutcome::Failed;
      }
      after = doc.Serialize();
    }
  } catch (const std::bad_alloc&) {
    return WriteOutcome::Failed;  // the file stays as it is
  }
  if (after == before) return WriteOutcome::Written;  // nothing changed, a missing file included
  return files_.ReplaceWholeFile(path, after);
}

const ProfileDocument* ProfileFile::HeldDocument(std::u16string_view path) const {
  if (!held_->loaded) {
    held_->document = Load(path);
    held_->loaded = true;
  }
  return held_->document ? &*held_->document : nullptr;
}

ProfileFile::Batch::Batch(ProfileFile& file, std::u16string path) : file_(&file) {
  if (!file.held_) {
    file.held_.emplace();
    file.held_->path = std::move(path);
  } else if (file.held_->path != path) {
    file_ = nullptr;
    return;
  }
  ++file.held_->depth;
}

ProfileFile::Batch::~Batch() {
  if (!file_) return;
  if (--file_->held_->depth > 0) return;
  // What the batch wrote is lost only if the disk refuses it; the callers
  // that must know (a save) have asked Commit already.
  Commit();
  file_->held_.reset();
}

WriteOutcome ProfileFile::Batch::Commit() {
  if (!file_) return WriteOutcome::Written;
  Held& held = *file_->held_;
  std::vector<Change> changes = std::move(held.changes);
  std::optional<ProfileDocument> applied = std::move(held.document);
  held.changes.clear();
  held.loaded = false;
  held.document.reset();
  if (changes.empty()) return WriteOutcome::Written;
  return file_->WriteChanges(held.path, changes, applied ? &*applied : nullptr);
}

void ProfileFile::Batch::Discard() {
  if (!file_) return;
  Held& held = *file_->held_;
  held.changes.clear();
  held.loaded = false;
  held.document.reset();
}

}  // namespace bv::settings
