// Building the combination from key-down and key-up sequences in the box.
#include <sstream>

#include "case_name.h"
#include "hotkey/hotkey_fixture.h"

namespace bv::hotkey::test {
namespace {

struct CaptureCase {
  std::string name;
  // "+Ctrl" down, "-Ctrl" up, "~LWin" up while another program has the focus;
  // keys by name or as "#233".
  std::string keys;
  std::u16string text;
  std::int32_t keyCode;
  std::int32_t modKeyCode;
};

using CaptureEvents = HotKeyFixture;

std::int16_t KeyByName(const std::string& name) {
  static const std::map<std::string, std::int16_t> kKeys = {
      {"Shift", 0x10}, {"Ctrl", 0x11}, {"Alt", 0x12}, {"LWin", 0x5B}, {"RWin", 0x5C}, {"Apps", 0x5D},
      {"A", 0x41},     {"F1", 0x70},   {"F2", 0x71},  {"F5", 0x74},  {"Home", 0x24}, {"Enter", 0x0D}, {"Esc", 0x1B},
      {"V", 0x56}};
  if (name[0] == '#') return static_cast<std::int16_t>(std::stoi(name.substr(1)));
  return kKeys.at(name);
}

class Capture : public HotKeyFixture, public ::testing::WithParamInterface<CaptureCase> {
 protected:
  void Play(HotkeyControl& c, const std::string& keys) {
    std::istringstream steps(keys);
    std::string step;
    while (steps >> step) {
      std::int16_t key = KeyByName(step.substr(1));
      if (step[0] == '+') Down(c, key);
      else if (step[0] == '-') Up(c, key);
      else desktop.ui().KeyUpElsewhere(key);
    }
  }
};

TEST_P(Capture, ShowsAndHoldsTheCombination) {
  HotkeyControl& s1 = Add(u"S1");
  Play(s1, GetParam().keys);
  EXPECT_EQ(s1.Text(), GetParam().text);
  EXPECT_EQ(s1.KeyCode(), GetParam().keyCode);
  EXPECT_EQ(s1.ModKeyCode(), GetParam().modKeyCode);
  EXPECT_EQ(BoxOf(s1).SelStart(), static_cast<int>(s1.Text().size()));
}

INSTANTIATE_TEST_SUITE_P(
    KeySequences, Capture,
    ::testing::Values(
        CaptureCase{"CtrlAloneShowsItsPrefix", "+Ctrl", u"Ctrl + ", 0, 2},
        CaptureCase{"CtrlThenF1", "+Ctrl +F1", u"Ctrl + F1", 112, 2},
        CaptureCase{"ReleasingCtrlF1ChangesNothing", "+Ctrl +F1 -F1 -Ctrl", u"Ctrl + F1", 112, 2},
        CaptureCase{"CtrlAltShiftInOrderWinCtrlAltShift", "+Shift +Alt +Ctrl +A", u"Ctrl + Alt + Shift + A", 65, 7},
        CaptureCase{"AltCtrlShiftGivesTheSameText", "+Alt +Ctrl +Shift +A -A -Shift -Ctrl -Alt",
                    u"Ctrl + Alt + Shift + A", 65, 7},
        CaptureCase{"LeftWindowsKeyIsAModifier", "+LWin +A -A -LWin", u"Win + A", 65, 8},
        CaptureCase{"LeftWindowsReleasedElsewhereStillCounts", "+LWin ~LWin +F5", u"Win + F5", 116, 8},
        CaptureCase{"ShiftAloneWhileDown", "+Shift", u"Shift + ", 0, 4},
        CaptureCase{"ShiftAloneReleasedIsEmpty", "+Shift -Shift", kNoKeyText, 0, 0},
        CaptureCase{"ModifierAloneDropsEarlierCombination", "+Ctrl +F1 -F1 -Ctrl +Alt -Alt", kNoKeyText, 0, 0},
        CaptureCase{"PlainKeyHasNoPrefix", "+F5 -F5", u"F5", 116, 0},
        CaptureCase{"RightWindowsIsAnOrdinaryKey", "+RWin -RWin", u"Right Windows", 92, 0},
        CaptureCase{"RightWindowsNeverAddsTheWinPrefix", "+RWin +A", u"A", 65, 0},
        CaptureCase{"ApplicationsKeyIsIgnoredOnTheWayDown", "+Ctrl +F1 -F1 -Ctrl +Apps", u"Ctrl + F1", 112, 2},
        CaptureCase{"ApplicationsKeyUpClearsModifiersOnly", "+Shift +Apps -Apps", kNoKeyText, 0, 0},
        CaptureCase{"KeyWithoutNameShowsPrefixesAlone", "+Ctrl +#233 -#233 -Ctrl", u"Ctrl + ", 233, 2},
        CaptureCase{"KeypadSharedKeyTakesTheKeypadName", "+Home", u"Num 7", 0x24, 0},
        // Keys the shout sends itself are refused: the box shows what it
        // showed before the combination's modifiers went down.
        CaptureCase{"EnterIsRefused", "+Ctrl +F1 -F1 -Ctrl +Enter", u"Ctrl + F1", 112, 2},
        CaptureCase{"ShiftEnterIsRefused", "+Ctrl +F1 -F1 -Ctrl +Shift +Enter -Enter -Shift", u"Ctrl + F1", 112, 2},
        CaptureCase{"EscapeIsRefused", "+Alt +Esc -Esc -Alt", kNoKeyText, 0, 0},
        CaptureCase{"CtrlVIsRefused", "+Ctrl +F1 -F1 -Ctrl +Ctrl +Alt +V -V -Alt -Ctrl", u"Ctrl + F1", 112, 2},
        // The key a shout taps around Shift, Alt and the Windows key, and
        // characters typed from outside the keyboard's layout.
        CaptureCase{"MaskKeyIsRefused", "+Ctrl +F1 -F1 -Ctrl +Shift +#232 -#232 -Shift", u"Ctrl + F1", 112, 2},
        CaptureCase{"PacketKeyIsRefused", "+Ctrl +F1 -F1 -Ctrl +#231 -#231", u"Ctrl + F1", 112, 2},
        CaptureCase{"VWithoutCtrlIsUsable", "+Alt +V -V -Alt", u"Alt + V", 0x56, 1},
        CaptureCase{"RefusedKeyThenAnotherKeyTakesThat", "+Ctrl +V -V +F2", u"Ctrl + F2", 0x71, 2}),
    bv::test::CaseName{});

TEST_F(CaptureEvents, AsksTheLayoutForTheNameOfTheScanCodeInBits16To23) {
  HotkeyControl& s1 = Add(u"S1");
  Down(s1, 0x70);
  EXPECT_EQ(desktop.keyNames().calls(),
            (std::vector<std::string>{"MapVirtualKeyA 112 0", "GetKeyNameTextA " + std::to_string(0x3B << 16) + " 255"}));
}

TEST_F(CaptureEvents, ApplicationsKeyIsSwallowedOnTheWayDown) {
  HotkeyControl& s1 = Add(u"S1");
  std::int16_t key = 0x5D, shift = 0;
  platform::Raise(BoxOf(s1).on.KeyDown, key, shift);
  EXPECT_EQ(key, 0);
  key = 0x70;
  platform::Raise(BoxOf(s1).on.KeyDown, key, shift);
  EXPECT_EQ(key, 0x70);
}

TEST_F(CaptureEvents, TypedCharactersNeverLandInTheBox) {
  HotkeyControl& s1 = Add(u"S1");
  AssignCtrlF1(s1);
  desktop.ui().Type(BoxOf(s1), u"abc");
  EXPECT_EQ(s1.Text(), u"Ctrl + F1");
}

TEST_F(CaptureEvents, TextBoxFillsTheControl) {
  HotkeyControl& s1 = Add(u"S1");
  s1.Move(platform::Placement{12, 142, 69, 19});
  EXPECT_EQ(BoxOf(s1).placement(), (platform::Placement{12, 142, 69, 19}));
  EXPECT_TRUE(BoxOf(s1).Locked());
}

}  // namespace
}  // namespace bv::hotkey::test
