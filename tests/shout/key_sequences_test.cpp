#include <gtest/gtest.h>

#include "shout/key_sequences.h"

namespace bv::shout {
namespace {

namespace vk = platform::vk;

using Events = std::vector<KeyEvent>;

TEST(ChatKeyTest, TheModifierWrapsTheKey) {
  EXPECT_EQ(EventsOf(ChatKey::ShiftEnter), (Events{{vk::kLShift, true}, {vk::kReturn, true},
                                                   {vk::kReturn, false}, {vk::kLShift, false}}));
  EXPECT_EQ(EventsOf(ChatKey::Paste), (Events{{vk::kLControl, true}, {'V', true}, {'V', false},
                                              {vk::kLControl, false}}));
}

TEST(PlanSendTest, ReleasesHeldModifiersFirstAndMasksAltAndWinOnce) {
  Events keys = EventsOf(ChatKey::Enter);
  Events plan = PlanSend(keys, {vk::kRControl, vk::kLMenu, vk::kLWin});
  Events expected = {{vk::kRControl, false}, {vk::kMaskKey, true}, {vk::kMaskKey, false},
                     {vk::kLMenu, false},    {vk::kLWin, false},    {vk::kReturn, true},
                     {vk::kReturn, false}};
  EXPECT_EQ(plan, expected);
}

// A held Shift is never let go with no key since its press (the hotkey's own
// key never reaches the input method), or a Chinese input method switches.
TEST(PlanSendTest, MasksTheReleaseOfAHeldShift) {
  EXPECT_EQ(PlanSend(EventsOf(ChatKey::Enter), {vk::kRShift}),
            (Events{{vk::kMaskKey, true}, {vk::kMaskKey, false}, {vk::kRShift, false}, {vk::kReturn, true},
                    {vk::kReturn, false}}));
}

TEST(PlanSendTest, NothingHeldSendsTheKeysAlone) {
  Events keys = EventsOf(ChatKey::Paste);
  EXPECT_EQ(PlanSend(keys, {}), keys);
}

// Down in the system but not held goes up, held but not down goes down, the
// rest is left alone; a Shift, Alt or Windows key-up is masked as in PlanSend.
TEST(PlanRestoreTest, BringsTheModifiersDownToThoseHeld) {
  EXPECT_EQ(PlanRestore({vk::kLControl, vk::kLMenu, vk::kRShift}, {vk::kRShift, vk::kLControl}),
            (Events{{vk::kMaskKey, true}, {vk::kMaskKey, false}, {vk::kLMenu, false}}));
  EXPECT_EQ(PlanRestore({vk::kLControl, vk::kLShift}, {vk::kRControl}),
            (Events{{vk::kMaskKey, true},
                    {vk::kMaskKey, false},
                    {vk::kLShift, false},
                    {vk::kLControl, false},
                    {vk::kRControl, true}}));
  EXPECT_EQ(PlanRestore({vk::kLControl}, {vk::kLControl}), Events{});
}

TEST(PlanRestoreTest, ShiftAltOrWinPressedAgainIsFollowedByOneMaskTap) {
  EXPECT_EQ(PlanRestore({}, {vk::kLMenu, vk::kRWin, vk::kLControl}),
            (Events{{vk::kLControl, true},
                    {vk::kLMenu, true},
                    {vk::kRWin, true},
                    {vk::kMaskKey, true},
                    {vk::kMaskKey, false}}));
  EXPECT_EQ(PlanRestore({}, {vk::kLShift}),
            (Events{{vk::kLShift, true}, {vk::kMaskKey, true}, {vk::kMaskKey, false}}));
  EXPECT_EQ(PlanRestore({}, {vk::kLControl}), (Events{{vk::kLControl, true}}));
}

// A batch the system cut short: the modifiers of ours it left down go up;
// the user's keys released by the plan are not ours to touch.
TEST(PlanUndoCutShortTest, ReleasesOnlyOurModifiersLeftDown) {
  Events plan = PlanSend(EventsOf(ChatKey::Paste), {vk::kRControl});  // RCtrl up, Ctrl down, V, V up, Ctrl up
  EXPECT_EQ(PlanUndoCutShort(plan, 0), Events{});
  EXPECT_EQ(PlanUndoCutShort(plan, 1), Events{});
  EXPECT_EQ(PlanUndoCutShort(plan, 2), (Events{{vk::kLControl, false}}));
  EXPECT_EQ(PlanUndoCutShort(plan, 4), (Events{{vk::kLControl, false}}));
  EXPECT_EQ(PlanUndoCutShort(plan, plan.size()), Events{});
}

// Our Shift cut short right after its press is let go masked.
TEST(PlanUndoCutShortTest, MasksTheReleaseOfOurShift) {
  Events plan = EventsOf(ChatKey::ShiftEnter);
  EXPECT_EQ(PlanUndoCutShort(plan, 1), (Events{{vk::kMaskKey, true}, {vk::kMaskKey, false}, {vk::kLShift, false}}));
}

}  // namespace
}  // namespace bv::shout
