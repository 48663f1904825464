// System-wide hotkeys as the hotkey control relies on them, on both desktops.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "contract/ui_harness.h"

namespace bv::contract {
namespace {

using platform::HotKeyRegistration;
namespace mod = platform::mod;

constexpr std::uint32_t kF9 = 0x78;

struct CountingTarget final : platform::HotKeyTarget {
  void OnHotKey() override { ++hotkeys; }
  void OnTimer() override { ++timers; }
  void OnPressedElsewhere() override {
    ++elsewhere;
    if (letGo) letGo();
  }
  void OnCaughtReleased() override { ++releases; }
  int hotkeys = 0, timers = 0, elsewhere = 0, releases = 0;
  std::function<void()> letGo;
};

class HotKeysContract : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int id : {first, second}) {
      if (id != 0) hotkeys.Detach(id);
    }
  }
  std::unique_ptr<UiHarness> h = MakeUiHarness();
  platform::HotKeys& hotkeys = h->desktop().hotkeys();
  CountingTarget firstTarget, secondTarget;
  int first = hotkeys.Attach(firstTarget);
  int second = hotkeys.Attach(secondTarget);
};

TEST_F(HotKeysContract, OneCombinationBelongsToOneIdAtATime) {
  ASSERT_NE(first, 0);
  ASSERT_NE(second, first);
  EXPECT_EQ(hotkeys.Register(first, mod::kControl | mod::kAlt | mod::kNoRepeat, kF9), HotKeyRegistration::Registered);
  EXPECT_EQ(hotkeys.Register(second, mod::kControl | mod::kAlt | mod::kNoRepeat, kF9), HotKeyRegistration::Conflict);
  // The no-repeat request is not part of the combination.
  EXPECT_EQ(hotkeys.Register(second, mod::kControl | mod::kAlt, kF9), HotKeyRegistration::Conflict);
  EXPECT_EQ(hotkeys.Register(second, mod::kControl | mod::kNoRepeat, kF9), HotKeyRegistration::Registered);
  hotkeys.Unregister(first);
  EXPECT_EQ(hotkeys.Register(first, mod::kAlt | mod::kNoRepeat, kF9), HotKeyRegistration::Registered);
}

TEST_F(HotKeysContract, AnotherProgramsCombinationIsAConflict) {
  h->OtherProgramRegisters(mod::kShift | mod::kAlt, kF9);
  EXPECT_EQ(hotkeys.Register(first, mod::kShift | mod::kAlt | mod::kNoRepeat, kF9), HotKeyRegistration::Conflict);
}

TEST_F(HotKeysContract, ADetachedIdTakesItsRegistrationAlong) {
  ASSERT_EQ(hotkeys.Register(first, mod::kControl | mod::kShift, kF9), HotKeyRegistration::Registered);
  hotkeys.Detach(first);
  first = 0;
  EXPECT_EQ(hotkeys.Register(second, mod::kControl | mod::kShift, kF9), HotKeyRegistration::Registered);
}

// All ids share the one hidden window: a message reaches only its own id's
// target, and none once the id is detached.
TEST_F(HotKeysContract, AHotKeyMessageReachesOnlyItsIdsTarget) {
  h->DeliverHotKey(second);
  EXPECT_EQ(firstTarget.hotkeys, 0);
  EXPECT_EQ(secondTarget.hotkeys, 1);
  hotkeys.Detach(second);
  h->DeliverHotKey(second);
  second = 0;
  EXPECT_EQ(secondTarget.hotkeys, 1);
  h->DeliverHotKey(first);
  EXPECT_EQ(firstTarget.hotkeys, 1);
}

// A combination let go for a while is caught only where it belongs at the
// press, for exactly its modifiers, once per press, until the catching ends
// (on Windows by a low-level keyboard hook on a thread of its own).
TEST_F(HotKeysContract, ACaughtCombinationIsTakenOnlyWhereItBelongs) {
  std::atomic<bool> belongs{false};
  hotkeys.Catch(first, mod::kControl | mod::kShift | mod::kNoRepeat, kF9, [&](platform::WindowId) { return belongs.load(); });
  auto press = [&](unsigned modifiers) {
    const int before = firstTarget.hotkeys;
    h->PressAndRelease(modifiers, kF9, [&] {
      return firstTarget.hotkeys != before && firstTarget.releases == firstTarget.hotkeys;
    });
  };
  press(mod::kControl | mod::kShift);
  EXPECT_EQ(firstTarget.hotkeys, 0) << "caught where it does not belong";
  belongs = true;
  press(mod::kControl | mod::kShift);
  EXPECT_EQ(firstTarget.hotkeys, 1);
  // The system's key state never saw the press kept from it: the release
  // check hears of its key-up from the catching.
  EXPECT_EQ(firstTarget.releases, 1);
  press(mod::kControl);
  EXPECT_EQ(firstTarget.hotkeys, 1) << "caught with other modifiers";
  EXPECT_EQ(secondTarget.hotkeys, 0);
  hotkeys.StopCatching(first);
  press(mod::kControl | mod::kShift);
  EXPECT_EQ(firstTarget.hotkeys, 1) << "caught after the catching ended";
  EXPECT_EQ(firstTarget.releases, 1) << "a release told of a key not caught";
}

// Registered and caught, pressed where it does not belong: the target is
// asked first, and what it lets go reaches no hotkey; where it belongs the
// registration takes the press as always.
TEST_F(HotKeysContract, ARegisteredCaughtCombinationPressedElsewhereIsLetGoFirst) {
  std::atomic<bool> belongs{true};
  ASSERT_EQ(hotkeys.Register(first, mod::kControl | mod::kShift | mod::kNoRepeat, kF9), HotKeyRegistration::Registered);
  hotkeys.Catch(first, mod::kControl | mod::kShift | mod::kNoRepeat, kF9, [&](platform::WindowId) { return belongs.load(); });
  firstTarget.letGo = [&] { hotkeys.Unregister(first); };

  h->PressAndRelease(mod::kControl | mod::kShift, kF9, [&] { return firstTarget.hotkeys == 1; });
  EXPECT_EQ(firstTarget.hotkeys, 1);
  EXPECT_EQ(firstTarget.elsewhere, 0);

  belongs = false;
  h->PressAndRelease(mod::kControl | mod::kShift, kF9, [&] { return firstTarget.hotkeys > 1; });
  EXPECT_EQ(firstTarget.elsewhere, 1);
  EXPECT_EQ(firstTarget.hotkeys, 1) << "the press reached the hotkey it was to let go";
  EXPECT_EQ(hotkeys.Register(second, mod::kControl | mod::kShift, kF9), HotKeyRegistration::Registered);
}

}  // namespace
}  // namespace bv::contract
