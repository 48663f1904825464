#include "ui/page_text.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/portable/utf16.h"

namespace bv::ui {
namespace {

// Kept as UTF-8 while it is built; line by line.
class TextBuilder {
 public:
  void Character(std::string_view utf8) {
    if (pendingSpace_ && !line_.empty()) line_ += ' ';
    pendingSpace_ = false;
    line_ += utf8;
  }
  void Space() { pendingSpace_ = !line_.empty(); }
  // A space a browser would keep (&nbsp;).
  void HardSpace() { Character(" "); }
  void CellStart() {
    if (!line_.empty()) line_ += '\t';
    pendingSpace_ = false;
  }
  void EndLine() {
    if (!line_.empty()) {
      out_ += line_;
      out_ += "\r\n";
    }
    line_.clear();
    pendingSpace_ = false;
  }
  void BlankLine() {
    EndLine();
    if (!out_.empty() && !EndsWith("\r\n\r\n")) out_ += "\r\n";
  }
  std::string Finish() {
    EndLine();
    while (EndsWith("\r\n")) out_.resize(out_.size() - 2);
    return out_;
  }

 private:
  bool EndsWith(std::string_view tail) const {
    return out_.size() >= tail.size() && std::string_view(out_).substr(out_.size() - tail.size()) == tail;
  }
  std::string out_, line_;
  bool pendingSpace_ = false;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A character reference at text[i] ('&'): appends what it stands for and
// returns its length, or 0 when it is none we know.
std::size_t Reference(std::string_view text, std::size_t i, TextBuilder& out) {
  const std::size_t end = text.find(';', i);
  if (end == std::string_view::npos || end - i > 10) return 0;
  const std::string name = Lower(text.substr(i + 1, end - i - 1));
  const std::size_t length = end - i + 1;
  if (name == "nbsp") {
    out.HardSpace();
    return length;
  }
  static const std::pair<const char*, const char*> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
  for (const auto& [entity, character] : kNamed) {
    if (name == entity) {
      out.Character(character);
      return length;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x';
  const std::string digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return 0;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = (c >= '0' && c <= '9') ? c - '0' : (hex && c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (digit < 0 || value > 0x10FFFF) return 0;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  std::string utf8;
  platform::AppendUtf8(utf8, static_cast<char32_t>(value));
  out.Character(utf8);
  return length;
}

const std::set<std::string> kHeadings{"h1", "h2", "h3", "h4", "h5", "h6"};
const std::set<std::string> kBlocks{"p",  "div", "ul",     "ol",     "li",     "table",  "tr",   "br",  "dl",
                                    "dt", "dd",  "header", "footer", "section", "caption", "pre", "hr", "blockquote"};
// Elements whose content is no text of the page.
const std::set<std::string> kHidden{"head", "style", "script", "title"};

}  // namespace

std::u16string ReadableText(std::string_view html) {
  TextBuilder out;
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '&') {
      const std::size_t used = Reference(html, i, out);
      if (used == 0) out.Character("&");
      i += used == 0 ? 1 : used;
      continue;
    }
    if (IsSpace(c)) {
      out.Space();
      ++i;
      continue;
    }
    if (c != '<') {
      // One whole UTF-8 sequence at a time.
      std::size_t next = i + 1;
      while (next < html.size() && (static_cast<unsigned char>(html[next]) & 0xC0) == 0x80) ++next;
      out.Character(html.substr(i, next - i));
      i = next;
      continue;
    }
    if (html.compare(i, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const std::size_t close = html.find('>', i);
    if (close == std::string_view::npos) break;
    std::string_view tag = html.substr(i + 1, close - i - 1);
    i = close + 1;
    const bool ending = !tag.empty() && tag[0] == '/';
    if (ending) tag.remove_prefix(1);
    const std::size_t nameEnd = std::min(tag.size(), tag.find_first_of(" \t\r\n/"));
    const std::string name = Lower(tag.substr(0, nameEnd));
    if (!ending && kHidden.count(name) != 0) {
      const std::size_t end = Lower(html.substr(i)).find("</" + name);
      const std::size_t endClose = end == std::string::npos ? end : html.find('>', i + end);
      i = endClose == std::string_view::npos ? html.size() : endClose + 1;
      continue;
    }
    if (kHeadings.count(name) != 0) {
      if (ending) {
        out.EndLine();
      } else {
        out.BlankLine();
      }
    } else if (kBlocks.count(name) != 0) {
      out.EndLine();
      if (name == "li" && !ending) out.Character("· ");
    } else if ((name == "td" || name == "th") && !ending) {
      out.CellStart();
    }
  }
  return platform::Utf8ToUtf16(out.Finish());
}

}  // namespace bv::ui
