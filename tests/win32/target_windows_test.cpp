// The game's integrity level against ours, from what could be read of each.
// Access denied comes only from Windows with an elevated game (Wine opens
// every process): the reads are given here.
#include <gtest/gtest.h>

#include "platform/win32/target_windows.h"

namespace bv::platform::win32 {
namespace {

constexpr DWORD kMedium = 0x2000, kHigh = 0x3000;

TEST(CompareIntegrityTest, AGameWeMayNotLookIntoIsHigherAndOneWeCannotReadIsUnknown) {
  const LevelRead denied{std::nullopt, true};
  const LevelRead failed{std::nullopt, false};
  const LevelRead medium{kMedium, false};
  const LevelRead high{kHigh, false};
  EXPECT_EQ(CompareIntegrity(denied, medium), Integrity::Higher);
  EXPECT_EQ(CompareIntegrity(denied, failed), Integrity::Higher);
  EXPECT_EQ(CompareIntegrity(high, medium), Integrity::Higher);
  EXPECT_EQ(CompareIntegrity(medium, high), Integrity::NotHigher);
  EXPECT_EQ(CompareIntegrity(medium, medium), Integrity::NotHigher);
  EXPECT_EQ(CompareIntegrity(failed, medium), Integrity::Unknown);
}

}  // namespace
}  // namespace bv::platform::win32
