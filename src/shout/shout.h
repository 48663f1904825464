#pragma once
// From a slot's text to the keystrokes, clipboard fills and pauses that make
// the game send it as one or more chat lines.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace bv::shout {

constexpr std::int32_t kAllies = 0;
constexpr std::int32_t kAllPlayers = 1;

enum class ShotOutcome {
  Sent,       // every line with text went out
  Abandoned,  // a step failed; the chat line in progress was closed, nothing more sent
};

// "SY|" sends to all players, "MY|" to allies, anything else whole to allies.
void DispatchShout(platform::Desktop& desktop, std::u16string_view text);

// Sends textCon (prefix already removed) line by line on channel lx.
ShotOutcome Shot(platform::Desktop& desktop, std::u16string_view textCon, std::int32_t lx);

// The pieces of text between "/kq/" separators; none for an empty text.
std::vector<std::u16string_view> SplitChatLines(std::u16string_view text);

}  // namespace bv::shout
