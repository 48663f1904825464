#include "shout/chat_text.h"

namespace bv::shout {
namespace {

constexpr std::u16string_view kAllPlayersPrefix = u"SY|";
constexpr std::u16string_view kAlliesPrefix = u"MY|";
constexpr std::u16string_view kLineSeparator = u"/kq/";

}  // namespace

ChatText ReadChannel(std::u16string_view text) {
  std::u16string_view prefix = text.substr(0, 3);
  if (prefix == kAllPlayersPrefix) return {Channel::AllPlayers, text.substr(3)};
  if (prefix == kAlliesPrefix) return {Channel::Allies, text.substr(3)};
  return {Channel::Allies, text};
}

std::vector<std::u16string_view> SplitChatLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(kLineSeparator, start)) != std::u16string_view::npos;
       start = at + kLineSeparator.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace bv::shout
