#include "shout/shout_notices.h"

#include "texts/interface_texts.h"

namespace bv::shout {

std::optional<Notice> NoticeFor(ShoutResult result) {
  const std::u16string title(texts::kShoutNotSentTitle);
  switch (result) {
    case ShoutResult::Elevated:
      return Notice{title, std::u16string(texts::kShoutGameElevated)};
    case ShoutResult::ClipboardBusy:
      return Notice{title, std::u16string(texts::kShoutClipboardBusy)};
    case ShoutResult::FocusLost:
      return Notice{std::u16string(texts::kShoutInterruptedTitle), std::u16string(texts::kShoutFocusLost)};
    case ShoutResult::NotTaken:
      return Notice{title, std::u16string(texts::kShoutNotTaken)};
    case ShoutResult::KeysRefused:
      return Notice{title, std::u16string(texts::kShoutKeysRefused)};
    case ShoutResult::TooLong:
      return Notice{std::u16string(texts::kShoutTooLongTitle), texts::ShoutTooLong(ShoutEngine::kMaxLines)};
    case ShoutResult::Sent:
    case ShoutResult::Stopped:
      break;
  }
  return std::nullopt;
}

void ShoutNotices::Tell(ShoutResult result) {
  std::optional<Notice> notice = NoticeFor(result);
  if (!notice) return;
  std::uint64_t now = clock_.NowMilliseconds();
  auto last = lastShown_.find(result);
  if (last != lastShown_.end() && now - last->second < kQuietMs) return;
  lastShown_[result] = now;
  if (show_) show_(*notice);
}

}  // namespace bv::shout
