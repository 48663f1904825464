#include <gtest/gtest.h>

#include "case_name.h"

#include <string>
#include <vector>

#include "platform/fake/fake_desktop.h"
#include "shout/shout.h"

namespace bv::shout {
namespace {

using platform::FakeDesktop;
using platform::FakeOp;
using Log = std::vector<std::string>;

std::string Clip(const std::string& utf8) {
  platform::Bytes bytes(utf8.begin(), utf8.end());
  bytes.push_back(0);
  bytes.push_back(0);
  return "clipboard CF_TEXT " + platform::HexBytes(bytes);
}

// One chat line of a one-line text, opened with openKey.
Log OneLine(const std::string& openKey, const std::string& utf8) {
  return {"keys " + openKey, Clip(utf8), "keys ^v", "keys {enter}", "sleep 20"};
}

// One line of a text of several lines; the final 20 ms pause is added by the caller.
Log LineOfSeveral(const std::string& openKey, const std::string& utf8) {
  return {"keys " + openKey, Clip(utf8), "keys ^v", "keys {enter} wait", "sleep 200"};
}

Log Join(std::initializer_list<Log> parts) {
  Log out;
  for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct ShoutCase {
  const char* name;
  std::u16string text;
  Log expected;
};

class DispatchShoutTest : public ::testing::TestWithParam<ShoutCase> {};

TEST_P(DispatchShoutTest, SendsExactlyTheExpectedSequence) {
  FakeDesktop desktop;
  DispatchShout(desktop, GetParam().text);
  EXPECT_EQ(desktop.log(), GetParam().expected);
  EXPECT_TRUE(desktop.violations().empty());
  EXPECT_EQ(desktop.LiveBlocks(), 0u);
  EXPECT_FALSE(desktop.ClipboardIsOpen());
}

const Log kOnlyFinalPause = {"sleep 20"};

INSTANTIATE_TEST_SUITE_P(
    Texts, DispatchShoutTest,
    ::testing::Values(
        ShoutCase{"PlainTextGoesWholeToAllies", u"gg wp", OneLine("{enter}", "gg wp")},
        ShoutCase{"AllPlayersPrefixIsStrippedAndOpensWithShiftEnter", u"SY|gg",
                  OneLine("+{enter}", "gg")},
        ShoutCase{"AlliesPrefixIsStripped", u"MY|push", OneLine("{enter}", "push")},
        ShoutCase{"LowerCasePrefixIsPlainText", u"sy|gg", OneLine("{enter}", "sy|gg")},
        ShoutCase{"PrefixAfterBlankIsPlainText", u" SY|gg", OneLine("{enter}", " SY|gg")},
        ShoutCase{"OnlyOnePrefixIsRemoved", u"SY|MY|x", OneLine("+{enter}", "MY|x")},
        ShoutCase{"BarePrefixSendsNothing", u"SY|", kOnlyFinalPause},
        ShoutCase{"BareAlliesPrefixSendsNothing", u"MY|", kOnlyFinalPause},
        ShoutCase{"EmptyTextSendsNothing", u"", kOnlyFinalPause},
        ShoutCase{"ShortTextIsNotAPrefix", u"SY", OneLine("{enter}", "SY")},
        ShoutCase{"ChineseTextIsPastedAsUtf8", u"喊话", OneLine("{enter}", "喊话")},
        ShoutCase{"CharacterOutsideBmpKeepsItsFourBytes", u"\U0001F600",
                  OneLine("{enter}", "\xF0\x9F\x98\x80")},
        ShoutCase{"TwoLinesEachWaitAndPause", u"a/kq/b",
                  Join({LineOfSeveral("{enter}", "a"), LineOfSeveral("{enter}", "b"), kOnlyFinalPause})},
        ShoutCase{"ThreeLinesToAllPlayersEachOpenedWithShiftEnter", u"SY|1/kq/2/kq/3",
                  Join({LineOfSeveral("+{enter}", "1"), LineOfSeveral("+{enter}", "2"),
                        LineOfSeveral("+{enter}", "3"), kOnlyFinalPause})},
        ShoutCase{"PrefixOnLaterLineIsSentAsText", u"a/kq/SY|b",
                  Join({LineOfSeveral("{enter}", "a"), LineOfSeveral("{enter}", "SY|b"), kOnlyFinalPause})},
        ShoutCase{"SeparatorIsCaseSensitive", u"a/KQ/b", OneLine("{enter}", "a/KQ/b")},
        ShoutCase{"EmptyPiecesSendNoKeys", u"/kq/a/kq//kq/b/kq/",
                  Join({LineOfSeveral("{enter}", "a"), LineOfSeveral("{enter}", "b"), kOnlyFinalPause})},
        ShoutCase{"OnlySeparatorsSendNothing", u"/kq//kq/", kOnlyFinalPause},
        ShoutCase{"OverlappingSeparatorsMatchFromTheLeft", u"a/kq/kq/b",
                  Join({LineOfSeveral("{enter}", "a"), LineOfSeveral("{enter}", "kq/b"), kOnlyFinalPause})}),
    test::CaseName{});

TEST(ShotTest, ClipboardEndsWithTheLastLinesPayloadAlone) {
  FakeDesktop desktop;
  desktop.PutOnClipboard(13, {0x41, 0, 0, 0});
  DispatchShout(desktop, u"one/kq/two/kq/three");
  ASSERT_EQ(desktop.ClipboardFormats().size(), 1u);
  EXPECT_EQ(desktop.ClipboardFormats().at(platform::kCfText),
            (platform::Bytes{'t', 'h', 'r', 'e', 'e', 0, 0}));
}

TEST(ShotTest, FailedFillClosesTheChatLineAndPastesNothing) {
  FakeDesktop desktop;
  desktop.PutOnClipboard(platform::kCfText, {'s', 'e', 'c', 'r', 'e', 't', 0});
  desktop.OtherProgramOpensClipboard();

  EXPECT_EQ(Shot(desktop, u"a/kq/b", kAllPlayers), ShotOutcome::Abandoned);

  Log expected = {"keys +{enter}", "sleep 10", "sleep 10", "sleep 10", "sleep 10", "keys {esc}"};
  EXPECT_EQ(desktop.log(), expected);
  EXPECT_EQ(desktop.ArrivedKeys(), (std::vector<std::string>{"Shift+Return", "Escape"}));
  EXPECT_EQ(desktop.LiveBlocks(), 0u);
}

TEST(ShotTest, ClipboardFreedByOtherProgramDuringRetryIsFilled) {
  FakeDesktop desktop;
  desktop.FailNext(FakeOp::OpenClipboard);
  DispatchShout(desktop, u"x");
  EXPECT_EQ(desktop.log(), (Log{"keys {enter}", "sleep 10", Clip("x"), "keys ^v", "keys {enter}", "sleep 20"}));
}

TEST(ShotTest, RefusedKeystrokeEndsTheShout) {
  FakeDesktop desktop;
  desktop.FailNext(FakeOp::SendKeys);
  EXPECT_EQ(Shot(desktop, u"a/kq/b", kAllies), ShotOutcome::Abandoned);
  EXPECT_TRUE(desktop.log().empty());
}

TEST(ShotTest, KeysArriveWithoutTheHotkeyModifiersAndThoseStillHeldAreRestored) {
  FakeDesktop desktop;
  desktop.HoldKey(platform::vk::kLControl);
  desktop.HoldKey(platform::vk::kRShift);
  desktop.HoldKey(platform::vk::kLMenu);

  DispatchShout(desktop, u"a");

  EXPECT_EQ(desktop.ArrivedKeys(), (std::vector<std::string>{"Return", "Ctrl+V", "Return"}));
  EXPECT_TRUE(desktop.KeyDown(platform::vk::kLControl));
  EXPECT_TRUE(desktop.KeyDown(platform::vk::kRShift));
  EXPECT_TRUE(desktop.KeyDown(platform::vk::kLMenu));
}

TEST(ShotTest, AllPlayersLineArrivesAsShiftEnterEvenWithCtrlHeld) {
  FakeDesktop desktop;
  desktop.HoldKey(platform::vk::kRControl);
  DispatchShout(desktop, u"SY|a");
  EXPECT_EQ(desktop.ArrivedKeys(), (std::vector<std::string>{"Shift+Return", "Ctrl+V", "Return"}));
}

// What the user does with a modifier held since the hotkey, while a two-line
// shout pauses after its first line.
struct HeldModifierCase {
  const char* name;
  bool letGo;          // the user lets go of Ctrl
  bool pressShift;     // the user presses Shift and keeps it
  bool ctrlDownAfter;  // Ctrl is down once the shout is over
  bool shiftDownAfter;
};

class HeldModifierTest : public ::testing::TestWithParam<HeldModifierCase> {};

TEST_P(HeldModifierTest, ReleasedOnceForTheShoutAndPutBackOnlyIfStillHeld) {
  const HeldModifierCase& c = GetParam();
  FakeDesktop desktop;
  desktop.HoldKey(platform::vk::kLControl);
  desktop.DuringNextSleep([&] {
    // Between the lines the hotkey's Ctrl stays let go.
    EXPECT_FALSE(desktop.KeyDown(platform::vk::kLControl));
    if (c.letGo) desktop.ReleaseKey(platform::vk::kLControl);
    if (c.pressShift) desktop.HoldKey(platform::vk::kLShift);
  });

  DispatchShout(desktop, u"a/kq/b");

  EXPECT_EQ(desktop.ArrivedKeys(),
            (std::vector<std::string>{"Return", "Ctrl+V", "Return", "Return", "Ctrl+V", "Return"}));
  EXPECT_EQ(desktop.KeyDown(platform::vk::kLControl), c.ctrlDownAfter);
  EXPECT_EQ(desktop.KeyDown(platform::vk::kLShift), c.shiftDownAfter);
  // Ctrl goes up once before the first key and, if at all, down once after
  // the last: besides those, only the paste's own Ctrl presses.
  std::size_t ctrlDowns = 0;
  for (const platform::KeyEvent& e : desktop.injected()) {
    ctrlDowns += e.key == platform::vk::kLControl && e.down ? 1 : 0;
  }
  EXPECT_EQ(desktop.injected().front(), (platform::KeyEvent{platform::vk::kLControl, false}));
  EXPECT_EQ(ctrlDowns, 2u + (c.ctrlDownAfter ? 1u : 0u));
  if (c.ctrlDownAfter) {
    EXPECT_EQ(desktop.injected().back(), (platform::KeyEvent{platform::vk::kLControl, true}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldModifierTest,
    ::testing::Values(HeldModifierCase{"StillHeld", false, false, true, false},
                      HeldModifierCase{"LetGoDuringTheShout", true, false, false, false},
                      HeldModifierCase{"ShiftPressedDuringTheShout", false, true, true, true},
                      HeldModifierCase{"LetGoAndShiftPressed", true, true, false, true}),
    test::CaseName());

}  // namespace
}  // namespace bv::shout
