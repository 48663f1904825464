// The shout's keyboard over each backend's key input: the keys named arrive
// as named whatever modifiers the user holds or presses meanwhile, what he
// still holds at the end is down again, and no modifier is left down that
// he does not hold. Checked on both desktops; the watch's failures, which
// only Windows brings about, on the fake desktop alone.
#include <gtest/gtest.h>

#include "case_name.h"
#include "contract/harness.h"
#include "shout/keyboard.h"

namespace bv::contract {
namespace {

namespace vk = platform::vk;
using Keys = std::vector<std::string>;
using platform::KeyEvent;
using platform::VirtualKey;
using shout::ChatKey;

// A moment of the run's first send at which the user's key event comes.
enum class At {
  Never,
  BeforeTheWatch,  // before the run's watch begins (and so before the read)
  AfterTheRead,    // once the modifiers down have been read, before the batch
};

enum class Watch {
  Works,
  NeverInstalled,         // the system refused the hook
  RemovedAfterFirstSend,  // Windows removed the hook, silently
};

struct KeyboardCase {
  const char* name;
  std::vector<VirtualKey> held;        // pressed by the user before the run
  std::vector<ChatKey> sends;          // the run
  std::vector<VirtualKey> letGo;       // let go by the user after the first send
  std::vector<VirtualKey> pressed;     // pressed by the user after the first send
  Keys gameKeys;
  std::vector<VirtualKey> downAfter;   // of the keys the user touched, those down after the run
  // The user's key events that come after this many of our events, in the
  // middle of a batch if it falls there.
  std::size_t afterOurs = 0;
  std::vector<KeyEvent> midRun = {};
  At at = At::Never;
  KeyEvent atKey = {};
  Watch watch = Watch::Works;
};

// The key input with the user's hand at a moment of the first send.
class HandAtFirstSend final : public platform::KeyInput {
 public:
  HandAtFirstSend(platform::KeyInput& input, KeyboardHarness& h, At at, KeyEvent key)
      : input_(input), h_(h), at_(at), key_(key) {}

  std::size_t Inject(const std::vector<KeyEvent>& events) override { return input_.Inject(events); }
  void HoldUsersModifiers() override { input_.HoldUsersModifiers(); }
  bool IsDown(VirtualKey key) override {
    bool down = input_.IsDown(key);
    if (++reads_ == platform::kSidedModifiers.size()) Play(At::AfterTheRead);
    return down;
  }
  void PrepareToWatch() override { input_.PrepareToWatch(); }
  void WatchHeld() override {
    Play(At::BeforeTheWatch);
    input_.WatchHeld();
  }
  void NoteHeldAtRead(const std::vector<VirtualKey>& down) override { input_.NoteHeldAtRead(down); }
  platform::HeldModifiers HeldByUser() override { return input_.HeldByUser(); }
  void StopWatching() override { input_.StopWatching(); }
  bool WaitUntilTaken(platform::WindowId window) override { return input_.WaitUntilTaken(window); }

 private:
  void Play(At now) {
    if (at_ != now) return;
    at_ = At::Never;
    h_.UserKeyAtOnce(key_.key, key_.down);
  }

  platform::KeyInput& input_;
  KeyboardHarness& h_;
  At at_;
  KeyEvent key_;
  std::size_t reads_ = 0;
};

class KeyboardContract : public ::testing::TestWithParam<KeyboardCase> {
 protected:
  std::unique_ptr<KeyboardHarness> h = MakeKeyboardHarness();
};

TEST_P(KeyboardContract, KeysArriveAsNamedAndOnlyWhatIsStillHeldIsDownAgain) {
  const KeyboardCase& c = GetParam();
  if (c.watch != Watch::Works && !h->CanFailTheWatch()) {
    GTEST_SKIP() << "only Windows makes the watch fail: played on the fake desktop";
  }
  platform::WindowId game = h->Game();
  if (c.watch == Watch::NeverInstalled) h->WatchCannotStart();
  platform::KeyInput& input = h->keyInput();
  input.PrepareToWatch();  // as switching shouting on does, long before a press
  for (VirtualKey key : c.held) h->UserKey(key, true);
  for (const KeyEvent& e : c.midRun) h->UserKeyAfterOurs(c.afterOurs, e.key, e.down);
  {
    HandAtFirstSend hand(input, *h, c.at, c.atKey);
    shout::Keyboard keyboard(hand);
    for (std::size_t i = 0; i < c.sends.size(); ++i) {
      EXPECT_EQ(keyboard.Send(c.sends[i]), shout::SendOutcome::Sent);
      // Let go once for the whole run, not put back between its sends.
      for (VirtualKey key : c.held) EXPECT_FALSE(input.IsDown(key)) << key;
      if (i == 0) {
        if (c.watch == Watch::RemovedAfterFirstSend) h->SystemRemovesWatch();
        for (VirtualKey key : c.letGo) h->UserKey(key, false);
        for (VirtualKey key : c.pressed) h->UserKey(key, true);
      }
    }
  }
  EXPECT_TRUE(input.WaitUntilTaken(game));
  EXPECT_EQ(h->GameKeys(c.gameKeys.size()), c.gameKeys);
  std::vector<VirtualKey> all = c.held;
  all.insert(all.end(), c.pressed.begin(), c.pressed.end());
  for (const KeyEvent& e : c.midRun) {
    if (e.down) all.push_back(e.key);
  }
  if (c.at != At::Never && c.atKey.down) all.push_back(c.atKey.key);
  for (VirtualKey key : all) {
    bool expected = std::find(c.downAfter.begin(), c.downAfter.end(), key) != c.downAfter.end();
    if (expected && !h->KeyDownAfterRunIsReliable()) continue;
    EXPECT_TRUE(h->KeyComesTo(key, expected)) << key << (expected ? " not down" : " not up");
  }
  for (VirtualKey key : all) h->UserKey(key, false);
}

const KeyEvent kCtrlUp = {vk::kLControl, false};
const KeyEvent kShiftDown = {vk::kRShift, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardContract,
    ::testing::Values(
        KeyboardCase{"NothingHeld", {}, {ChatKey::Enter, ChatKey::Paste}, {}, {}, {"Return", "Ctrl+V"}, {}},
        KeyboardCase{"CtrlStillHeld", {vk::kLControl}, {ChatKey::Enter, ChatKey::Escape}, {}, {}, {"Return", "Escape"},
                     {vk::kLControl}},
        KeyboardCase{"CtrlLetGo", {vk::kLControl}, {ChatKey::Enter, ChatKey::Escape}, {vk::kLControl}, {},
                     {"Return", "Escape"}, {}},
        // His Shift is let go masked before the next send and pressed back
        // masked: an input method sees a key between its press and release.
        KeyboardCase{"ShiftPressedDuringTheRun", {vk::kLControl}, {ChatKey::Enter, ChatKey::Escape}, {}, {vk::kLShift},
                     {"Return", "Shift+Mask", "Escape", "Ctrl+Shift+Mask"}, {vk::kLControl, vk::kLShift}},
        KeyboardCase{"ShiftEnterWithCtrlHeld", {vk::kRControl}, {ChatKey::ShiftEnter}, {}, {}, {"Shift+Return"},
                     {vk::kRControl}},
        // The mask key before our release of Alt and after we press it back:
        // neither the release nor the user's own opens a menu bar.
        KeyboardCase{"AltHeldIsMasked", {vk::kLMenu}, {ChatKey::Enter}, {}, {}, {"Alt+Mask", "Return", "Alt+Mask"},
                     {vk::kLMenu}},
        // The user's keys between our Ctrl-down and V (after Ctrl up, Shift
        // down, Return down and up, Shift up, Ctrl down) come after the
        // paste: it stays Ctrl+V, and what he holds at the end is down.
        KeyboardCase{"CtrlLetGoInThePaste", {vk::kLControl}, {ChatKey::ShiftEnter, ChatKey::Paste}, {}, {},
                     {"Shift+Return", "Ctrl+V"}, {}, 6, {kCtrlUp}},
        KeyboardCase{"ShiftPressedInThePaste", {vk::kLControl}, {ChatKey::ShiftEnter, ChatKey::Paste}, {}, {},
                     {"Shift+Return", "Ctrl+V"}, {vk::kLControl, vk::kRShift}, 6, {kShiftDown}},
        // Watched with nothing held too: his Shift between our Ctrl-down and
        // V waits for the paste's end.
        KeyboardCase{"ShiftPressedInThePasteWithNothingHeld", {}, {ChatKey::Paste}, {}, {}, {"Ctrl+V"}, {vk::kRShift},
                     1, {kShiftDown}},
        // His Shift pressed once the modifiers were read waits for the
        // batch's end: the allies' Enter does not become Shift+Enter.
        KeyboardCase{"ShiftPressedAfterTheReadOfAnAlliesEnter", {}, {ChatKey::Enter}, {}, {}, {"Return"}, {vk::kRShift},
                     0, {}, At::AfterTheRead, kShiftDown},
        // A release at any moment is seen: nothing he let go is pressed back.
        KeyboardCase{"CtrlLetGoBeforeTheRead", {vk::kLControl}, {ChatKey::Enter}, {}, {}, {"Return"}, {}, 0, {},
                     At::BeforeTheWatch, kCtrlUp},
        KeyboardCase{"CtrlLetGoBetweenTheReadAndTheBatch", {vk::kLControl}, {ChatKey::Enter}, {}, {}, {"Return"}, {}, 0,
                     {}, At::AfterTheRead, kCtrlUp},
        // Only Windows makes the watch fail (played on the fake desktop):
        // what it cannot confirm held stays up, let go or not.
        KeyboardCase{"CtrlLetGoAfterWindowsRemovedTheWatch", {vk::kLControl}, {ChatKey::Enter, ChatKey::Escape},
                     {vk::kLControl}, {}, {"Return", "Escape"}, {}, 0, {}, At::Never, {}, Watch::RemovedAfterFirstSend},
        KeyboardCase{"CtrlStillHeldAfterWindowsRemovedTheWatchStaysUp", {vk::kLControl},
                     {ChatKey::Enter, ChatKey::Escape}, {}, {}, {"Return", "Escape"}, {}, 0, {}, At::Never, {},
                     Watch::RemovedAfterFirstSend},
        KeyboardCase{"CtrlLetGoWithoutAWatch", {vk::kLControl}, {ChatKey::Enter, ChatKey::Escape}, {vk::kLControl}, {},
                     {"Return", "Escape"}, {}, 0, {}, At::Never, {}, Watch::NeverInstalled}),
    test::CaseName{});

}  // namespace
}  // namespace bv::contract
