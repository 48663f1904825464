#pragma once
// A built-in page as plain text, for a window where no HTML engine can show
// it: the page stays the one source of its content.

#include <string>
#include <string_view>

namespace bv::ui {

// The readable text of a simple UTF-8 HTML page (headings, paragraphs,
// lists, tables): no head, styles or tags; blocks on lines of their own, a
// blank line before each heading, table cells separated by tabs, white space
// collapsed as a browser does, the common character references decoded.
// Lines end in CR LF, as a multi-line text box wants them.
std::u16string ReadableText(std::string_view html);

}  // namespace bv::ui
