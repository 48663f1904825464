#include "ui/scheme_names.h"

#include <algorithm>

#include "platform/portable/utf16.h"
#include "ui/interface_texts.h"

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
