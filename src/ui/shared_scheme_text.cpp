#include "ui/shared_scheme_text.h"

#include <vector>

#include "texts/interface_texts.h"
#include "ui/scheme_names.h"

namespace bv::ui {
namespace {

using texts::kSharedTextClose;
using texts::kSharedTextOpen;

// Blanks a chat program may add around a line, or the player around a name.
bool IsBlankAroundLine(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == 0x00A0; }

std::u16string_view TrimBlanks(std::u16string_view line) {
  while (!line.empty() && IsBlankAroundLine(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlankAroundLine(line.back())) line.remove_suffix(1);
  return line;
}

// CR LF, LF or CR alone: whatever the text went through.
std::vector<std::u16string_view> Lines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// "Brelvox 方案: name", the colon full-width or not, blanks anywhere around it.
std::optional<std::u16string> HeaderName(std::u16string_view line) {
  std::u16string_view lead = TrimBlanks(texts::kSharedSchemeHeader);  // "Brelvox 方案:"
  lead.remove_suffix(1);                                              // without its colon
  line = TrimBlanks(line);
  if (line.substr(0, lead.size()) != lead) return std::nullopt;
  line = TrimBlanks(line.substr(lead.size()));
  if (line.empty() || (line.front() != u':' && line.front() != u'：')) return std::nullopt;
  return TrimSchemeName(line.substr(1));
}

// "k「text」": the text runs from the first 「 to the last 」.
std::optional<std::u16string> NumberedText(std::u16string_view line, int number) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != static_cast<char16_t>(u'0' + number)) return std::nullopt;
  line = TrimBlanks(line.substr(1));
  if (line.size() < kSharedTextOpen.size() + kSharedTextClose.size() ||
      line.substr(0, kSharedTextOpen.size()) != kSharedTextOpen ||
      line.substr(line.size() - kSharedTextClose.size()) != kSharedTextClose) {
    return std::nullopt;
  }
  line.remove_prefix(kSharedTextOpen.size());
  line.remove_suffix(kSharedTextClose.size());
  return std::u16string(line);
}

}  // namespace

std::u16string SharedSchemeText(const SharedScheme& scheme) {
  std::u16string text = std::u16string(texts::kSharedSchemeHeader) + scheme.name + u"\r\n";
  for (int k = 1; k <= kSlots; ++k) {
    text += static_cast<char16_t>(u'0' + k);
    text += kSharedTextOpen;
    text += scheme.texts[k - 1];
    text += kSharedTextClose;
    text += u"\r\n";
  }
  return text;
}

std::optional<SharedScheme> ReadSharedScheme(std::u16string_view text) {
  const std::vector<std::u16string_view> lines = Lines(text);
  std::size_t at = 0;
  std::optional<std::u16string> name;
  while (at < lines.size() && !(name = HeaderName(lines[at]))) ++at;
  if (!name || CheckSchemeName(*name, {}) != SchemeNameProblem::None) return std::nullopt;
  SharedScheme scheme;
  scheme.name = std::move(*name);
  for (int k = 1; k <= kSlots; ++k) {
    do {
      ++at;
    } while (at < lines.size() && TrimBlanks(lines[at]).empty());
    if (at == lines.size()) return std::nullopt;
    std::optional<std::u16string> slot = NumberedText(lines[at], k);
    if (!slot) return std::nullopt;
    scheme.texts[k - 1] = std::move(*slot);
  }
  return scheme;
}

}  // namespace bv::ui
