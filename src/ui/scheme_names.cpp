#include "ui/scheme_names.h"

#include <algorithm>
#include <string>

#include "platform/portable/utf16.h"
#include "texts/interface_texts.h"

namespace bv::ui {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }

int CountCharacters(std::u16string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) platform::NextCodePoint(text, i);
  return count;
}

}  // namespace

std::u16string TrimSchemeName(std::u16string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  return std::u16string(name);
}

SchemeNameProblem CheckSchemeName(std::u16string_view name, const std::vector<std::u16string>& others) {
  if (name.empty()) return SchemeNameProblem::Empty;
  if (name.find_first_of(u"\r\n") != std::u16string_view::npos) return SchemeNameProblem::LineBreak;
  if (CountCharacters(name) > kMaxSchemeNameLength) return SchemeNameProblem::TooLong;
  if (std::find(others.begin(), others.end(), name) != others.end()) return SchemeNameProblem::Taken;
  return SchemeNameProblem::None;
}

// Cut by characters, never inside a surrogate pair; the blanks the cut
// leaves at the end go too, as a typed name's would.
std::u16string FreeSchemeName(std::u16string_view name, const std::vector<std::u16string>& others) {
  auto taken = [&others](const std::u16string& candidate) {
    return std::find(others.begin(), others.end(), candidate) != others.end();
  };
  if (!taken(std::u16string(name))) return std::u16string(name);
  for (int n = 2;; ++n) {
    const std::string digits = std::to_string(n);
    const std::u16string suffix = u" (" + std::u16string(digits.begin(), digits.end()) + u")";
    std::u16string_view base = name;
    while (CountCharacters(base) + CountCharacters(suffix) > kMaxSchemeNameLength) {
      base.remove_suffix(base.size() >= 2 && base.back() >= 0xDC00 && base.back() <= 0xDFFF ? 2 : 1);
    }
    std::u16string candidate = TrimSchemeName(base) + suffix;
    if (!taken(candidate)) return candidate;
  }
}

std::u16string SchemeNameProblemText(SchemeNameProblem problem, std::u16string_view name) {
  switch (problem) {
    case SchemeNameProblem::None: break;
    case SchemeNameProblem::Empty: return std::u16string(texts::kSchemeNameEmpty);
    case SchemeNameProblem::TooLong: return std::u16string(texts::kSchemeNameTooLong);
    case SchemeNameProblem::LineBreak: return std::u16string(texts::kSchemeNameLineBreak);
    case SchemeNameProblem::Taken: return texts::SchemeNameTaken(name);
  }
  return u"";
}

}  // namespace bv::ui
