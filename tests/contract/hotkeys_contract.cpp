// System-wide hotkeys as the hotkey control relies on them, on both desktops.
#include <gtest/gtest.h>

#include "contract/ui_harness.h"

namespace bv::contract {
namespace {

using platform::HotKeyRegistration;
namespace mod = platform::mod;

constexpr std::uint32_t kF9 = 0x78;

struct CountingTarget final : platform::HotKeyTarget {
  void OnHotKey() override { ++hotkeys; }
  void OnTimer() override { ++timers; }
  int hotkeys = 0, timers = 0;
};

class HotKeysContract : public ::testing::Test {
 protected:
  void TearDown() override {
    for (platform::WindowId w : {first, second}) {
      hotkeys.SetTarget(w, nullptr);
      hotkeys.DestroyHiddenWindow(w);
    }
  }
  std::unique_ptr<UiHarness> h = MakeUiHarness();
  platform::HotKeys& hotkeys = h->desktop().hotkeys();
  platform::WindowId first = hotkeys.CreateHiddenWindow();
  platform::WindowId second = hotkeys.CreateHiddenWindow();
};

TEST_F(HotKeysContract, OneCombinationBelongsToOneWindowAtATime) {
  ASSERT_NE(first, platform::kNoWindow);
  EXPECT_EQ(hotkeys.Register(first, 1, mod::kControl | mod::kAlt | mod::kNoRepeat, kF9),
            HotKeyRegistration::Registered);
  EXPECT_EQ(hotkeys.Register(second, 1, mod::kControl | mod::kAlt | mod::kNoRepeat, kF9),
            HotKeyRegistration::Conflict);
  // The no-repeat request is not part of the combination.
  EXPECT_EQ(hotkeys.Register(second, 1, mod::kControl | mod::kAlt, kF9), HotKeyRegistration::Conflict);
  EXPECT_EQ(hotkeys.Register(second, 1, mod::kControl | mod::kNoRepeat, kF9), HotKeyRegistration::Registered);
  hotkeys.Unregister(first, 1);
  EXPECT_EQ(hotkeys.Register(first, 1, mod::kAlt | mod::kNoRepeat, kF9), HotKeyRegistration::Registered);
}

TEST_F(HotKeysContract, AnotherProgramsCombinationIsAConflict) {
  h->OtherProgramRegisters(mod::kShift | mod::kAlt, kF9);
  EXPECT_EQ(hotkeys.Register(first, 1, mod::kShift | mod::kAlt | mod::kNoRepeat, kF9), HotKeyRegistration::Conflict);
}

TEST_F(HotKeysContract, DestroyedWindowTakesItsRegistrationAlong) {
  ASSERT_EQ(hotkeys.Register(first, 1, mod::kControl | mod::kShift, kF9), HotKeyRegistration::Registered);
  hotkeys.DestroyHiddenWindow(first);
  first = platform::kNoWindow;
  EXPECT_EQ(hotkeys.Register(second, 1, mod::kControl | mod::kShift, kF9), HotKeyRegistration::Registered);
}

TEST_F(HotKeysContract, HotKeyMessageReachesTheTargetOnlyWhileSet) {
  CountingTarget target;
  hotkeys.SetTarget(first, &target);
  h->DeliverHotKey(first);
  EXPECT_EQ(target.hotkeys, 1);
  hotkeys.SetTarget(first, nullptr);
  h->DeliverHotKey(first);
  EXPECT_EQ(target.hotkeys, 1);
}

}  // namespace
}  // namespace bv::contract
