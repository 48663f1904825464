#include <gtest/gtest.h>

#include <vector>

#include "fake/fake_desktop.h"
#include "shout/shout_engine.h"
#include "shout/shout_notices.h"
#include "texts/interface_texts.h"

namespace bv::shout {
namespace {

TEST(ShoutNoticesTest, OneBalloonPerCauseIn30SecondsAndNoneForASentShout) {
  platform::FakeDesktop desktop;
  std::vector<std::u16string> shown;
  ShoutNotices notices(desktop.clock(), [&](const Notice& n) { shown.push_back(n.text); });

  notices.Tell(ShoutResult::Sent);
  notices.Tell(ShoutResult::Stopped);
  EXPECT_TRUE(shown.empty());

  notices.Tell(ShoutResult::FocusLost);
  notices.Tell(ShoutResult::ClipboardBusy);  // another cause: told at once
  desktop.AdvanceClock(ShoutNotices::kQuietMs - 1);
  notices.Tell(ShoutResult::FocusLost);
  EXPECT_EQ(shown.size(), 2u);
  desktop.AdvanceClock(1);
  notices.Tell(ShoutResult::FocusLost);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], shown[2]);
  EXPECT_NE(shown[0], shown[1]);
}

// Each failure names its cause and what to do, in Chinese.
TEST(ShoutNoticesTest, EveryFailureHasItsOwnNotice) {
  std::vector<std::u16string> texts;
  for (ShoutResult r : {ShoutResult::Elevated, ShoutResult::ClipboardBusy, ShoutResult::FocusLost,
                        ShoutResult::NotTaken, ShoutResult::KeysRefused, ShoutResult::TooLong}) {
    auto notice = NoticeFor(r);
    ASSERT_TRUE(notice.has_value());
    EXPECT_FALSE(notice->title.empty());
    for (const auto& earlier : texts) EXPECT_NE(notice->text, earlier);
    texts.push_back(notice->text);
  }
  EXPECT_EQ(NoticeFor(ShoutResult::Elevated)->text, texts::kShoutGameElevated);
  EXPECT_EQ(NoticeFor(ShoutResult::TooLong)->text, texts::ShoutTooLong(ShoutEngine::kMaxLines));
}

}  // namespace
}  // namespace bv::shout
