#pragma once
// What makes a scheme name acceptable, and what the player is told when it is not.

#include <string>
#include <string_view>
#include <vector>

namespace bv::ui {

inline constexpr int kMaxSchemeNameLength = 32;  // characters

enum class SchemeNameProblem { None, Empty, TooLong, LineBreak, Taken };

// Without blanks (full-width ones included) at either end.
std::u16string TrimSchemeName(std::u16string_view name);

// `name` trimmed already; `others` the names of the other schemes.
SchemeNameProblem CheckSchemeName(std::u16string_view name, const std::vector<std::u16string>& others);

// `name` if no other scheme has it, else the first of "name (2)", "name (3)",
// ... that is free, the name cut short where the number would not fit.
std::u16string FreeSchemeName(std::u16string_view name, const std::vector<std::u16string>& others);

// The message for a refused name, in the interface's language.
std::u16string SchemeNameProblemText(SchemeNameProblem problem, std::u16string_view name);

}  // namespace bv::ui
