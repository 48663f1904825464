#include "shout/shout.h"

#include "shout/utf8.h"

namespace bv::shout {
namespace {

constexpr std::u16string_view kAllPlayersPrefix = u"SY|";
constexpr std::u16string_view kAlliesPrefix = u"MY|";
constexpr std::u16string_view kLineSeparator = u"/kq/";

constexpr std::uint32_t kPauseAfterLineMs = 200;
constexpr std::uint32_t kPauseAfterShoutMs = 20;

bool SendKeys(platform::Desktop& desktop, std::string_view keys, bool wait) {
  return desktop.keyboard().Send(keys, wait) == platform::SendOutcome::Sent;
}

// Opens the chat line, pastes one line and sends it. A line of a longer text
// waits for its Enter to be taken and pauses so the game keeps up.
bool SendChatLine(platform::Desktop& desktop, std::u16string_view line, std::int32_t lx,
                  bool partOfSeveral) {
  if (!SendKeys(desktop, lx == kAllPlayers ? "+{enter}" : "{enter}", false)) return false;

  Bytes payload = Utf8Encode(desktop.text(), line);
  if (ClipboardSetText(desktop, platform::kNoWindow, payload) != ClipboardFill::Filled) {
    // Pasting now would post whatever the clipboard held before: close the
    // chat line unsent instead.
    SendKeys(desktop, "{esc}", false);
    return false;
  }

  if (!SendKeys(desktop, "^v", false)) return false;
  if (!partOfSeveral) return SendKeys(desktop, "{enter}", false);
  if (!SendKeys(desktop, "{enter}", true)) return false;
  desktop.clock().Sleep(kPauseAfterLineMs);
  return true;
}

}  // namespace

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

void DispatchShout(platform::Desktop& desktop, std::u16string_view text) {
  std::u16string_view prefix = text.substr(0, 3);
  if (prefix == kAllPlayersPrefix) {
    Shot(desktop, text.substr(3), kAllPlayers);
  } else if (prefix == kAlliesPrefix) {
    Shot(desktop, text.substr(3), kAllies);
  } else {
    Shot(desktop, text, kAllies);
  }
}

ShotOutcome Shot(platform::Desktop& desktop, std::u16string_view textCon, std::int32_t lx) {
  // The hotkey's modifiers are let go once for the whole shout, not around
  // each of its keys: every injected key event costs time.
  platform::KeyRun run(desktop.keyboard());
  std::vector<std::u16string_view> lines = SplitChatLines(textCon);
  bool several = lines.size() > 1;
  for (std::u16string_view line : lines) {
    // An empty piece (leading, trailing or doubled separator) would open an
    // empty chat line: it sends nothing at all.
    if (line.empty()) continue;
    if (!SendChatLine(desktop, line, lx, several)) return ShotOutcome::Abandoned;
  }
  desktop.clock().Sleep(kPauseAfterShoutMs);
  return ShotOutcome::Sent;
}

}  // namespace bv::shout
