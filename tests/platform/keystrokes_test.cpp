#include <gtest/gtest.h>

#include "platform/keystrokes.h"

namespace bv::platform {
namespace {

using Events = std::vector<KeyEvent>;

TEST(ParseSendKeysTest, ModifierWrapsTheKeyThatFollows) {
  EXPECT_EQ(ParseSendKeys("{enter}"), (Events{{vk::kReturn, true}, {vk::kReturn, false}}));
  EXPECT_EQ(ParseSendKeys("+{enter}"), (Events{{vk::kLShift, true}, {vk::kReturn, true},
                                              {vk::kReturn, false}, {vk::kLShift, false}}));
  EXPECT_EQ(ParseSendKeys("^v"), (Events{{vk::kLControl, true}, {'V', true}, {'V', false},
                                        {vk::kLControl, false}}));
  EXPECT_EQ(ParseSendKeys("{esc}"), (Events{{vk::kEscape, true}, {vk::kEscape, false}}));
}

TEST(ParseSendKeysTest, RejectsNotationOutsideTheSupportedSet) {
  for (const char* bad : {"", "+", "{}", "{tab}", "ab", "{enter", "^"}) {
    EXPECT_FALSE(ParseSendKeys(bad).has_value()) << bad;
  }
}

TEST(PlanSendTest, ReleasesHeldModifiersFirstAndMasksAltAndWinOnce) {
  Events keys = *ParseSendKeys("{enter}");
  Events plan = PlanSend(keys, {vk::kRControl, vk::kLMenu, vk::kLWin});
  Events expected = {{vk::kRControl, false}, {vk::kMenuMask, true}, {vk::kMenuMask, false},
                     {vk::kLMenu, false},    {vk::kLWin, false},    {vk::kReturn, true},
                     {vk::kReturn, false}};
  EXPECT_EQ(plan, expected);
}

TEST(PlanSendTest, NothingHeldSendsTheKeysAlone) {
  Events keys = *ParseSendKeys("^v");
  EXPECT_EQ(PlanSend(keys, {}), keys);
}

TEST(PlanRestoreTest, PressesAgainOnlyReleasedKeysStillHeld) {
  EXPECT_EQ(PlanRestore({vk::kLControl, vk::kLShift}, {vk::kLShift, vk::kRMenu}),
            (Events{{vk::kLShift, true}}));
}

}  // namespace
}  // namespace bv::platform
