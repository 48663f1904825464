// Any bytes as a settings file, and any names and value written into it: the
// document must keep the file byte for byte, give back exactly what was
// stored, and leave every other entry as it was. Then a batch of removals,
// renames and writes, after each of which the document reads as its file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/iconv_text_codec.h"
#include "platform/portable/utf16.h"
#include "settings/profile_document.h"

namespace {

using bv::platform::Bytes;
using bv::settings::ProfileDocument;

// What the settings layers hand to the document: text that code page 936
// can hold, ending at its first NUL.
std::u16string Narrow(bv::platform::TextCodec& codec, const std::string& utf8) {
  std::u16string text = bv::platform::Utf8ToUtf16(utf8);
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return text;
  Bytes bytes(text.size() * 2);
  std::size_t n = codec.WideToMultiByte(bv::platform::kCodePageGbk, text, bytes.data(), bytes.size());
  if (n == 0) std::abort();
  return codec.MultiByteToWide(bv::platform::kCodePageGbk, bytes.data(), n);
}

std::u16string Stored(std::u16string value) {
  for (char16_t& c : value) {
    if (c == u'\r' || c == u'\n') c = u' ';
  }
  return value;
}

std::u16string Trimmed(std::u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x1A; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::u16string(s);
}

// Says which property broke before the fuzzer keeps the input.
void CheckAt(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "profile_document_fuzz: check at line %d failed\n", line);
  std::abort();
}
#define Check(ok) CheckAt((ok), __LINE__)

// Every name of the pool reads the same from the document as from the file
// it writes: what the index finds is what a fresh read of the file finds.
void CheckAgainstReread(const ProfileDocument& doc, bv::platform::TextCodec& codec,
                        const std::vector<std::u16string>& sections, const std::vector<std::u16string>& keys) {
  const Bytes written = doc.Serialize();
  ProfileDocument back = ProfileDocument::Parse(written, codec);
  Check(back.Serialize() == written);
  for (const std::u16string& section : sections) {
    for (const std::u16string& key : keys) Check(back.Get(section, key) == doc.Get(section, key));
  }
}

// A batch of removals, renames and writes on names that the file may hold
// many times over; after each, the document answers as its own file does.
struct Change {
  int kind;
  std::size_t section, other, key;
};

std::vector<Change> Plan(FuzzedDataProvider& input, std::size_t names) {
  std::vector<Change> plan(input.ConsumeIntegralInRange<std::size_t>(0, 12));
  for (Change& change : plan) {
    change = {input.ConsumeIntegralInRange(0, 3), input.ConsumeIntegralInRange<std::size_t>(0, names - 1),
              input.ConsumeIntegralInRange<std::size_t>(0, names - 1),
              input.ConsumeIntegralInRange<std::size_t>(0, names - 1)};
  }
  return plan;
}

void RunChanges(ProfileDocument& doc, bv::platform::TextCodec& codec, const std::vector<Change>& plan,
                const std::vector<std::u16string>& sections, const std::vector<std::u16string>& keys,
                const std::u16string& value) {
  for (const Change& change : plan) {
    const std::u16string& section = sections[change.section];
    const std::u16string& key = keys[change.key];
    switch (change.kind) {
      case 0:
        if (doc.Set(section, key, value)) Check(doc.Get(section, key) == Stored(value));
        break;
      case 1:
        if (doc.RemoveKey(section, key)) Check(!doc.Get(section, key));
        break;
      case 2:
        if (!doc.RemoveSection(section)) break;
        for (const std::u16string& any : keys) Check(!doc.Get(section, any));
        break;
      default:
        if (doc.RenameSection(section, sections[change.other]) &&
            !bv::settings::SameProfileName(Trimmed(section), Trimmed(sections[change.other]))) {
          Check(!doc.Get(section, key));
        }
        break;
    }
    CheckAgainstReread(doc, codec, sections, keys);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  bv::platform::IconvTextCodec codec;
  const std::u16string section = Narrow(codec, input.ConsumeRandomLengthString(64));
  const std::u16string key = Narrow(codec, input.ConsumeRandomLengthString(64));
  const std::u16string value = Narrow(codec, input.ConsumeRandomLengthString(256));
  const std::u16string otherSection = Narrow(codec, input.ConsumeRandomLengthString(64));
  const std::u16string otherKey = Narrow(codec, input.ConsumeRandomLengthString(64));
  const std::vector<std::u16string> sections = {section, otherSection, u"HH1", u"喊话"};
  const std::vector<std::u16string> keys = {key, otherKey, u"N1", u"Num"};
  const std::vector<Change> plan = Plan(input, sections.size());
  const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
  const Bytes file(rest.begin(), rest.end());

  ProfileDocument doc = ProfileDocument::Parse(file, codec);
  Check(doc.Serialize() == file);
  const auto otherBefore = doc.Get(otherSection, otherKey);

  if (!doc.Set(section, key, value)) {
    Check(doc.Serialize() == file);
  } else {
    ProfileDocument back = ProfileDocument::Parse(doc.Serialize(), codec);
    // A UTF-8 file whose last multi-byte text was replaced is plain ASCII, which
    // reads the same in either encoding; anything else keeps its encoding.
    const Bytes written = doc.Serialize();
    const bool plainAscii = std::all_of(written.begin(), written.end(), [](std::uint8_t b) { return b < 0x80; });
    Check(back.encoding() == doc.encoding() || plainAscii);
    Check(back.Get(section, key) == Stored(value));
    Check(back.Serialize() == doc.Serialize());
    bool sameEntry = bv::settings::SameProfileName(Trimmed(section), Trimmed(otherSection)) &&
                     bv::settings::SameProfileName(Trimmed(key), Trimmed(otherKey));
    if (!sameEntry) Check(back.Get(otherSection, otherKey) == otherBefore);
  }
  RunChanges(doc, codec, plan, sections, keys, value);
  return 0;
}
