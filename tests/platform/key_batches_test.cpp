// What goes into the system's input when it takes a batch only in part.
#include "platform/portable/key_batches.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <vector>

#include "case_name.h"

namespace bv::platform {
namespace {

using Batch = std::vector<KeyEvent>;
constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// The system as scripted: each call takes the next count of events (all,
// once the script is used up) and is recorded.
struct ScriptedSystem {
  std::deque<std::size_t> takes;
  std::vector<Batch> sent;
  SendBatch send() {
    return [this](const Batch& batch) {
      sent.push_back(batch);
      std::size_t take = kAll;
      if (!takes.empty()) {
        take = takes.front();
        takes.pop_front();
      }
      return std::min(take, batch.size());
    };
  }
};

const Batch kPaste = {{vk::kLControl, true}, {'V', true}, {'V', false}, {vk::kLControl, false}};

struct RetryCase {
  const char* name;
  std::deque<std::size_t> takes;
  std::size_t taken;
  std::vector<Batch> sent;
};

class SendWithOneRetryTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(SendWithOneRetryTest, TheRestIsSentOnceMore) {
  ScriptedSystem system{GetParam().takes, {}};
  EXPECT_EQ(SendWithOneRetry(kPaste, system.send()), GetParam().taken);
  EXPECT_EQ(system.sent, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SendWithOneRetryTest,
    ::testing::Values(RetryCase{"TakenWhole", {}, 4, {kPaste}},
                      RetryCase{"CutShortThenTakenWhole", {1}, 4, {kPaste, {kPaste.begin() + 1, kPaste.end()}}},
                      RetryCase{"RefusedThenTakenWhole", {0}, 4, {kPaste, kPaste}},
                      RetryCase{"CutShortTwice", {1, 2}, 3, {kPaste, {kPaste.begin() + 1, kPaste.end()}}},
                      RetryCase{"RefusedTwice", {0, 0}, 0, {kPaste, kPaste}}),
    test::CaseName{});

TEST(PutBackUsersKeysTest, WhatTheSystemTakesIsWhole) {
  ScriptedSystem system{{0}, {}};
  const Batch held = {{vk::kLShift, true}, {vk::kLShift, false}};
  EXPECT_EQ(PutBackUsersKeys(held, system.send()), PutBack::Whole);
  EXPECT_EQ(system.sent, (std::vector<Batch>{held, held}));
}

// Refused twice: his Shift stays unknown, and of what he did his releases
// are tried on their own, so that nothing he let go of stays down.
TEST(PutBackUsersKeysTest, RefusedTwiceHisReleasesAreSentOnTheirOwn) {
  ScriptedSystem system{{1, 0}, {}};
  const Batch held = {{vk::kLControl, false}, {vk::kLShift, true}, {vk::kLShift, false}, {vk::kLMenu, false}};
  EXPECT_EQ(PutBackUsersKeys(held, system.send()), PutBack::Lost);
  const Batch rest(held.begin() + 1, held.end());
  const Batch releases = {{vk::kLShift, false}, {vk::kLMenu, false}};
  EXPECT_EQ(system.sent, (std::vector<Batch>{held, rest, releases}));
}

}  // namespace
}  // namespace bv::platform
