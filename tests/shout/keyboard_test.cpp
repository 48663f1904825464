// What a run's end leaves down on the fake desktop where a batch was cut
// short or the watch of held keys could not start: nothing the user does not
// hold, and what he holds down again where the watch could tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "case_name.h"
#include "fake/fake_desktop.h"
#include "shout/keyboard.h"

namespace bv::shout {
namespace {

namespace vk = platform::vk;
using platform::FakeDesktop;
using platform::KeyEvent;
using platform::VirtualKey;
using Events = std::vector<KeyEvent>;

struct EndCase {
  const char* name;
  std::vector<VirtualKey> held;         // pressed by the user before the run
  bool watchStarts;
  std::optional<std::size_t> cutTo;     // the system takes only this many events of the send
  bool letGo;                           // the user lets go of everything during the run
  Events endEvents;                     // what End injects
};

class KeyboardEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(KeyboardEndTest, LeavesDownWhatTheUserHoldsAndNothingElse) {
  const EndCase& c = GetParam();
  FakeDesktop desktop;
  if (!c.watchStarts) desktop.WatchCannotStart();
  for (VirtualKey key : c.held) desktop.HoldKey(key);
  if (c.cutTo) desktop.CutInjection(0, *c.cutTo);
  std::size_t beforeEnd = 0;
  {
    Keyboard keyboard(desktop.keyInput());
    keyboard.Send(ChatKey::Enter);
    if (c.letGo) {
      for (VirtualKey key : c.held) desktop.ReleaseKey(key);
    }
    beforeEnd = desktop.injected().size();
  }
  Events end(desktop.injected().begin() + static_cast<std::ptrdiff_t>(beforeEnd), desktop.injected().end());
  EXPECT_EQ(end, c.endEvents);
  for (VirtualKey key : platform::kSidedModifiers) {
    bool held = c.watchStarts && !c.letGo && std::find(c.held.begin(), c.held.end(), key) != c.held.end();
    EXPECT_EQ(desktop.KeyDown(key), held) << key;
  }
  EXPECT_FALSE(desktop.KeyDown(vk::kMaskKey));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardEndTest,
    ::testing::Values(
        // The release cut short after the mask tap and Shift: Ctrl is still
        // down in the system; a Shift pressed back is masked.
        EndCase{"ReleaseCutShortAndLetGo", {vk::kLShift, vk::kLControl}, true, 3, true, {{vk::kLControl, false}}},
        EndCase{"ReleaseCutShortAndStillHeld", {vk::kLShift, vk::kLControl}, true, 3, false,
                {{vk::kLShift, true}, {vk::kMaskKey, true}, {vk::kMaskKey, false}}},
        // Cut in the mask tap: the mask key does not stay down either.
        EndCase{"AltReleaseCutInTheMaskTap", {vk::kLMenu}, true, 1, true,
                {{vk::kMaskKey, true}, {vk::kMaskKey, false}, {vk::kLMenu, false}}},
        // Cut after the mask tap: Alt still down goes up masked.
        EndCase{"AltReleaseCutShortAndLetGo", {vk::kLMenu}, true, 2, true,
                {{vk::kMaskKey, true}, {vk::kMaskKey, false}, {vk::kLMenu, false}}},
        // Without a watch nothing tells whether he still holds what we let
        // go: it stays up, and he presses it again if he wants it.
        EndCase{"WatchCannotStart", {vk::kRControl}, false, std::nullopt, false, {}}),
    test::CaseName{});

}  // namespace
}  // namespace bv::shout
