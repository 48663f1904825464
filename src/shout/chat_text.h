#pragma once
// A slot's text as chat: the channel its prefix names and the chat lines
// between "/kq/" separators.

#include <string_view>
#include <vector>

namespace bv::shout {

enum class Channel {
  Allies,      // the chat line opened with Enter
  AllPlayers,  // opened with Shift+Enter
};

struct ChatText {
  Channel channel = Channel::Allies;
  std::u16string_view body;  // the text without its prefix
};

// "SY|" all players, "MY|" allies, stripped once, exactly and case-sensitively
// at the very start; anything else goes whole to the allies.
ChatText ReadChannel(std::u16string_view text);

// The pieces of text between "/kq/" separators, matched from the left
// without overlap; none for an empty text; pieces may be empty.
std::vector<std::u16string_view> SplitChatLines(std::u16string_view text);

}  // namespace bv::shout
