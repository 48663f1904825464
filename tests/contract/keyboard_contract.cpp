// The shout's keyboard over each backend's key input: the keys named arrive
// as named whatever modifiers the user holds, and what he still holds at the
// end is down again. Checked on both desktops.
#include <gtest/gtest.h>

#include "case_name.h"
#include "contract/harness.h"
#include "shout/keyboard.h"

namespace bv::contract {
namespace {

namespace vk = platform::vk;
using Keys = std::vector<std::string>;
using platform::VirtualKey;

struct KeyboardCase {
  const char* name;
  std::vector<VirtualKey> held;        // pressed by the user before the run
  std::vector<const char*> sends;      // the run
  std::vector<VirtualKey> letGo;       // let go by the user after the first send
  std::vector<VirtualKey> pressed;     // pressed by the user after the first send
  Keys gameKeys;
  std::vector<VirtualKey> downAfter;   // of held and pressed, those down after the run
  // The user's key events that come after this many of our events, in the
  // middle of a batch if it falls there.
  std::size_t afterOurs = 0;
  std::vector<platform::KeyEvent> midRun = {};
};

class KeyboardContract : public ::testing::TestWithParam<KeyboardCase> {
 protected:
  std::unique_ptr<KeyboardHarness> h = MakeKeyboardHarness();
};

TEST_P(KeyboardContract, KeysArriveAsNamedAndWhatIsStillHeldIsDownAgain) {
  const KeyboardCase& c = GetParam();
  platform::WindowId game = h->Game();
  platform::KeyInput& input = h->keyInput();
  input.PrepareToWatch();  // as switching shouting on does, long before a press
  for (VirtualKey key : c.held) h->UserKey(key, true);
  for (const platform::KeyEvent& e : c.midRun) h->UserKeyAfterOurs(c.afterOurs, e.key, e.down);
  {
    shout::Keyboard keyboard(input);
    for (std::size_t i = 0; i < c.sends.size(); ++i) {
      EXPECT_EQ(keyboard.Send(c.sends[i]), shout::SendOutcome::Sent);
      // Let go once for the whole run, not put back between its sends.
      for (VirtualKey key : c.held) EXPECT_FALSE(input.IsDown(key)) << key;
      if (i == 0) {
        for (VirtualKey key : c.letGo) h->UserKey(key, false);
        for (VirtualKey key : c.pressed) h->UserKey(key, true);
      }
    }
  }
  EXPECT_TRUE(input.WaitUntilTaken(game));
  EXPECT_EQ(h->GameKeys(c.gameKeys.size()), c.gameKeys);
  std::vector<VirtualKey> all = c.held;
  all.insert(all.end(), c.pressed.begin(), c.pressed.end());
  for (const platform::KeyEvent& e : c.midRun) {
    if (e.down) all.push_back(e.key);
  }
  for (VirtualKey key : h->KeyStateAfterRunIsReliable() ? all : std::vector<VirtualKey>{}) {
    bool expected = std::find(c.downAfter.begin(), c.downAfter.end(), key) != c.downAfter.end();
    EXPECT_TRUE(h->KeyComesTo(key, expected)) << key << (expected ? " not down" : " not up");
  }
  for (VirtualKey key : all) h->UserKey(key, false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardContract,
    ::testing::Values(
        KeyboardCase{"NothingHeld", {}, {"{enter}", "^v"}, {}, {}, {"Return", "Ctrl+V"}, {}},
        KeyboardCase{"CtrlStillHeld", {vk::kLControl}, {"{enter}", "{esc}"}, {}, {}, {"Return", "Escape"},
                     {vk::kLControl}},
        KeyboardCase{"CtrlLetGo", {vk::kLControl}, {"{enter}", "{esc}"}, {vk::kLControl}, {}, {"Return", "Escape"},
                     {}},
        KeyboardCase{"ShiftPressedDuringTheRun", {vk::kLControl}, {"{enter}", "{esc}"}, {}, {vk::kLShift},
                     {"Return", "Escape"}, {vk::kLControl, vk::kLShift}},
        KeyboardCase{"ShiftEnterWithCtrlHeld", {vk::kRControl}, {"+{enter}"}, {}, {}, {"Shift+Return"},
                     {vk::kRControl}},
        // The mask key before our release of Alt and after we press it back:
        // neither the release nor the user's own opens a menu bar.
        KeyboardCase{"AltHeldIsMasked", {vk::kLMenu}, {"{enter}"}, {}, {}, {"Alt+Mask", "Return", "Alt+Mask"},
                     {vk::kLMenu}},
        // The user's keys between our Ctrl-down and V (after Ctrl up, Shift
        // down, Return down and up, Shift up, Ctrl down) come after the
        // paste: it stays Ctrl+V, and what he holds at the end is down.
        KeyboardCase{"CtrlLetGoInThePaste", {vk::kLControl}, {"+{enter}", "^v"}, {}, {}, {"Shift+Return", "Ctrl+V"},
                     {}, 6, {{vk::kLControl, false}}},
        KeyboardCase{"ShiftPressedInThePaste", {vk::kLControl}, {"+{enter}", "^v"}, {}, {}, {"Shift+Return", "Ctrl+V"},
                     {vk::kLControl, vk::kRShift}, 6, {{vk::kRShift, true}}}),
    test::CaseName{});

}  // namespace
}  // namespace bv::contract
