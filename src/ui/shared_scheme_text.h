#pragma once
// A scheme as plain text, for passing it on through a chat program: a
// header line with its name, then its eight texts one to a line, each
// between 「 and 」 so that blanks at either end survive programs that trim
// lines. What such programs do to the lines around it (line ends, blank
// lines, blanks before and after a line, text before the header) does not
// matter to the reading.
//
//   Brelvox 方案: 打BOSS
//   1「集合/kq/先拆塔」
//   2「」
//   ...
//   8「SY|GG」

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/slots.h"

namespace bv::ui {

struct SharedScheme {
  std::u16string name;
  std::array<std::u16string, kSlots> texts;
};

// Lines end with CR LF, as the clipboard's text does.
std::u16string SharedSchemeText(const SharedScheme& scheme);

// The scheme the text holds: the first header line, then the next eight
// lines that are not blank, numbered 1 to 8 in order; anything after them is
// left. Nothing when the text holds no such lines, or a name the scheme list
// would refuse (empty, too long). A text has no line break: the eight texts
// come back exactly.
std::optional<SharedScheme> ReadSharedScheme(std::u16string_view text);

}  // namespace bv::ui
