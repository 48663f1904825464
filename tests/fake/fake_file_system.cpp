#include "fake/fake_file_system.h"

namespace bv::platform {

FakeFileSystem::FakeFileSystem(std::u16string programFolder) { SetProgramFolder(std::move(programFolder)); }

void FakeFileSystem::SetProgramFolder(std::u16string folder) {
  AddFolder(folder);
  programFolder_ = std::move(folder);
}

std::u16string FakeFileSystem::Key(std::u16string_view path) {
  std::u16string key;
  for (char16_t c : path) {
    if (c == u'/') c = u'\\';
    if (c == u'\\' && !key.empty() && key.back() == u'\\') continue;
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
    key += c;
  }
  if (key.size() > 1 && key.back() == u'\\' && key[key.size() - 2] != u':') key.pop_back();
  return key;
}

std::u16string FakeFileSystem::FolderKey(const std::u16string& key) {
  std::size_t sep = key.rfind(u'\\');
  if (sep == std::u16string::npos) return {};
  std::u16string folder = key.substr(0, sep);
  if (!folder.empty() && folder.back() == u':') folder += u'\\';  // "c:\"
  return folder;
}

void FakeFileSystem::AddFolder(std::u16string_view folder, bool writable) { folders_[Key(folder)] = writable; }

void FakeFileSystem::PutFile(std::u16string_view path, Bytes contents) {
  File& file = files_[Key(path)];
  if (file.name.empty()) file.name = std::u16string(path);
  file.bytes = std::move(contents);
}

void FakeFileSystem::SetReadOnly(std::u16string_view path, bool readOnly) { files_.at(Key(path)).readOnly = readOnly; }
void FakeFileSystem::SetLocked(std::u16string_view path, bool locked) { files_.at(Key(path)).locked = locked; }

std::optional<Bytes> FakeFileSystem::Contents(std::u16string_view path) const {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second.bytes;
}

std::vector<std::u16string> FakeFileSystem::Files() const {
  std::vector<std::u16string> names;
  for (const auto& [key, file] : files_) names.push_back(file.name);
  return names;
}

ReadOutcome FakeFileSystem::ReadWholeFile(std::u16string_view path, Bytes& contents, std::size_t limit) {
  ++reads_;
  auto it = files_.find(Key(path));
  if (it == files_.end()) return ReadOutcome::Missing;
  if (it->second.locked) return ReadOutcome::Failed;
  if (it->second.bytes.size() > limit) return ReadOutcome::TooLarge;
  contents = it->second.bytes;
  return ReadOutcome::Read;
}

bool FakeFileSystem::FolderWritable(const std::u16string& key, WriteOutcome& why) const {
  auto folder = folders_.find(FolderKey(key));
  if (folder == folders_.end()) {
    why = WriteOutcome::Failed;  // the path does not exist
    return false;
  }
  why = WriteOutcome::Denied;
  return folder->second;
}

WriteOutcome FakeFileSystem::ReplaceWholeFile(std::u16string_view path, const Bytes& contents) {
  const std::u16string key = Key(path);
  const std::u16string tempName = std::u16string(path) + u".tmp";
  const std::u16string tempKey = Key(tempName);
  auto crashed = [this](ReplaceStep step) {
    if (crashAfter_ != step) return false;
    crashAfter_.reset();
    return true;
  };

  WriteOutcome why = WriteOutcome::Failed;
  if (!FolderWritable(key, why)) return why;
  if (auto old = files_.find(key); old != files_.end() && (old->second.readOnly || old->second.locked)) {
    return old->second.readOnly ? WriteOutcome::Denied : WriteOutcome::Failed;
  }

  File& temp = files_[tempKey];
  temp.name = tempName;
  temp.bytes.clear();
  if (crashed(ReplaceStep::TempCreated)) return WriteOutcome::Failed;
  // Unflushed data may be lost, or half of it may be there.
  temp.bytes.assign(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(contents.size() / 2));
  if (crashed(ReplaceStep::TempWritten)) return WriteOutcome::Failed;
  temp.bytes = contents;
  if (crashed(ReplaceStep::TempFlushed)) return WriteOutcome::Failed;

  File replaced = std::move(temp);
  files_.erase(tempKey);
  File& target = files_[key];
  if (target.name.empty()) target.name = std::u16string(path);
  target.bytes = std::move(replaced.bytes);
  ++replacements_;
  crashed(ReplaceStep::Renamed);
  return WriteOutcome::Written;
}

}  // namespace bv::platform
