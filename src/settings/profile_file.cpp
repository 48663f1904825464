#include "settings/profile_file.h"

#include "settings/profile_document.h"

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

std::optional<std::u16string> ProfileFile::Read(std::u16string_view path, std::u16string_view section,
                                                std::u16string_view key) const {
  Bytes bytes;
  if (files_.ReadWholeFile(path, bytes) != ReadOutcome::Read) return std::nullopt;
  ProfileDocument doc = ProfileDocument::Parse(bytes, codec_);
  std::optional<std::u16string> value = doc.Get(ThroughCodePage(section), ThroughCodePage(key));
  if (!value) return std::nullopt;
  return ThroughCodePage(*value);
}

WriteOutcome ProfileFile::Write(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                                std::u16string_view value) {
  Bytes before;
  ReadOutcome read = files_.ReadWholeFile(path, before);
  if (read == ReadOutcome::Failed) return WriteOutcome::Failed;

  ProfileDocument doc = read == ReadOutcome::Read ? ProfileDocument::Parse(before, codec_) : ProfileDocument::Empty(codec_);
  if (!doc.Set(ThroughCodePage(section), ThroughCodePage(key), ThroughCodePage(value))) return WriteOutcome::Failed;

  Bytes after = doc.Serialize();
  if (read == ReadOutcome::Read && after == before) return WriteOutcome::Written;
  return files_.ReplaceWholeFile(path, after);
}

}  // namespace bv::settings
