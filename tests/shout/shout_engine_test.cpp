// The shout engine against the fake desktop: what reaches the game, in what
// order, and what becomes of the player's clipboard and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "fake/fake_desktop.h"
#include "shout/shout_engine.h"

namespace bv::shout {
namespace {

using platform::Bytes;
using platform::FakeDesktop;
using platform::kCfText;
using Log = std::vector<std::string>;
using Keys = std::vector<std::string>;
namespace vk = platform::vk;

std::string Offer(const std::string& utf8) {
  Bytes bytes(utf8.begin(), utf8.end());
  bytes.push_back(0);
  bytes.push_back(0);
  return "offer " + platform::HexBytes(bytes);
}

std::string OpenKey(Channel channel) { return channel == Channel::AllPlayers ? "key Shift+Return" : "key Return"; }

const std::string kLinePause = "pause " + std::to_string(ShoutEngine::kLinePauseMs);

// One chat line: opened, offered, pasted, read by the game, sent and waited
// for until the game has taken it.
Log Line(Channel channel, const std::string& utf8) {
  return {OpenKey(channel), Offer(utf8), "key Ctrl+V", "read", "key Return", "wait taken", "wait taken"};
}

// A shout that starts long after any line before it: each line after the
// first waits the whole pause.
Log Shout(Channel channel, std::initializer_list<std::string> lines, const std::string& firstPause = "") {
  Log log = {"save"};
  for (const std::string& line : lines) {
    const std::string& pause = log.size() == 1 ? firstPause : kLinePause;
    if (!pause.empty()) log.push_back(pause);
    Log part = Line(channel, line);
    log.insert(log.end(), part.begin(), part.end());
  }
  log.push_back("restore");
  return log;
}

class EngineFixture {
 public:
  FakeDesktop desktop;
  std::vector<ShoutResult> results;
  ShoutEngine engine{desktop, [this](ShoutResult r) { results.push_back(r); }};
};

struct TextCase {
  const char* name;
  std::u16string text;
  Log expected;  // empty: nothing is queued and nothing happens
};

class ShoutTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShoutTextTest, SendsExactlyTheExpectedSequence) {
  EngineFixture f;
  f.desktop.PutOnClipboard(kCfText, {'m', 'i', 'n', 'e', 0});
  Submission submitted = f.engine.Submit(GetParam().text);
  EXPECT_EQ(f.desktop.log(), GetParam().expected);
  EXPECT_EQ(submitted, GetParam().expected.empty() ? Submission::Nothing : Submission::Queued);
  // The player's clipboard is back either way.
  EXPECT_EQ(f.desktop.ClipboardFormats(), (std::map<unsigned, Bytes>{{kCfText, {'m', 'i', 'n', 'e', 0}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShoutTextTest,
    ::testing::Values(
        TextCase{"PlainTextGoesWholeToAllies", u"gg wp", Shout(Channel::Allies, {"gg wp"})},
        TextCase{"AllPlayersPrefixIsStrippedAndOpensWithShiftEnter", u"SY|gg", Shout(Channel::AllPlayers, {"gg"})},
        TextCase{"AlliesPrefixIsStripped", u"MY|push", Shout(Channel::Allies, {"push"})},
        TextCase{"LowerCasePrefixIsPlainText", u"sy|gg", Shout(Channel::Allies, {"sy|gg"})},
        TextCase{"PrefixAfterBlankIsPlainText", u" SY|gg", Shout(Channel::Allies, {" SY|gg"})},
        TextCase{"OnlyOnePrefixIsRemoved", u"SY|MY|x", Shout(Channel::AllPlayers, {"MY|x"})},
        TextCase{"BarePrefixSendsNothing", u"SY|", {}},
        TextCase{"EmptyTextSendsNothing", u"", {}},
        TextCase{"ShortTextIsNotAPrefix", u"SY", Shout(Channel::Allies, {"SY"})},
        TextCase{"ChineseTextIsPastedAsUtf8", u"喊话", Shout(Channel::Allies, {"喊话"})},
        TextCase{"ThreeLinesToAllPlayersEachOpenedWithShiftEnter", u"SY|1/kq/2/kq/3",
                 Shout(Channel::AllPlayers, {"1", "2", "3"})},
        TextCase{"PrefixOnLaterLineIsSentAsText", u"a/kq/SY|b", Shout(Channel::Allies, {"a", "SY|b"})},
        TextCase{"SeparatorIsCaseSensitive", u"a/KQ/b", Shout(Channel::Allies, {"a/KQ/b"})},
        TextCase{"EmptyPiecesSendNoKeys", u"/kq/a/kq//kq/b/kq/", Shout(Channel::Allies, {"a", "b"})},
        TextCase{"OnlySeparatorsSendNothing", u"/kq//kq/", {}},
        TextCase{"OverlappingSeparatorsMatchFromTheLeft", u"a/kq/kq/b", Shout(Channel::Allies, {"a", "kq/b"})}),
    test::CaseName{});

TEST(ShoutEngineTest, ClipboardHoldsOnlyMarkedChatTextWhileTheGameReadsAndEverythingOfThePlayersAfter) {
  EngineFixture f;
  std::map<unsigned, Bytes> players = {{kCfText, {'m', 'i', 'n', 'e', 0}}, {13, {'m', 0, 0, 0}}, {0xC0DE, {1, 2}}};
  for (const auto& [format, bytes] : players) f.desktop.PutOnClipboard(format, bytes);
  f.desktop.DuringNextPause([&] {
    EXPECT_EQ(f.desktop.ClipboardFormats(), (std::map<unsigned, Bytes>{{kCfText, {'o', 'n', 'e', 0, 0}}}));
    EXPECT_TRUE(f.desktop.TransportMarked());
  });
  f.engine.Submit(u"one/kq/two/kq/three");
  EXPECT_EQ(f.desktop.ClipboardFormats(), players);
  EXPECT_FALSE(f.desktop.TransportMarked());
  EXPECT_EQ(f.results, std::vector<ShoutResult>{ShoutResult::Sent});
}

// What goes wrong, and what the game, the other window and the player's
// clipboard are left with.
struct FailureCase {
  const char* name;
  void (*arrange)(FakeDesktop&);
  ShoutResult result;
  Keys gameKeys;
};

class ShoutFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ShoutFailureTest, StopsTellsAndGivesTheClipboardBack) {
  EngineFixture f;
  f.desktop.PutOnClipboard(kCfText, {'m', 'i', 'n', 'e', 0});
  GetParam().arrange(f.desktop);

  f.engine.Submit(u"one/kq/two/kq/three");

  EXPECT_EQ(f.results, std::vector<ShoutResult>{GetParam().result});
  EXPECT_EQ(f.desktop.ArrivedKeys(FakeDesktop::kGame), GetParam().gameKeys);
  EXPECT_EQ(f.desktop.ArrivedKeys(FakeDesktop::kOtherWindow), Keys{});
  f.desktop.OtherProgramClosesClipboard();
  EXPECT_EQ(f.desktop.ClipboardFormats(), (std::map<unsigned, Bytes>{{kCfText, {'m', 'i', 'n', 'e', 0}}}));
}

const Keys kFirstLine = {"Return", "Ctrl+V", "Return"};

INSTANTIATE_TEST_SUITE_P(
    Failures, ShoutFailureTest,
    ::testing::Values(
        FailureCase{"FocusLostAfterTheFirstLine",
                    [](FakeDesktop& d) { d.DuringNextPause([&d] { d.SetForeground(FakeDesktop::kOtherWindow); }); },
                    ShoutResult::FocusLost, kFirstLine},
        FailureCase{"ClipboardHeldFromTheStart", [](FakeDesktop& d) { d.OtherProgramOpensClipboard(); },
                    ShoutResult::ClipboardBusy, {}},
        // Held through every attempt to offer the second line; let go while
        // the engine waits to give the player's clipboard back.
        FailureCase{"ClipboardTakenAfterTheFirstLine",
                    [](FakeDesktop& d) {
                      d.DuringNextPause([&d] { d.OtherProgramOpensClipboard(); });
                      for (int i = 0; i < 9; ++i) d.DuringNextPause([] {});
                      d.DuringNextPause([&d] { d.OtherProgramClosesClipboard(); });
                    },
                    ShoutResult::ClipboardBusy, {"Return", "Ctrl+V", "Return", "Return", "Escape"}},
        FailureCase{"GameNeverReads", [](FakeDesktop& d) { d.GameReadsOnPaste(false); }, ShoutResult::NotTaken,
                    {"Return", "Ctrl+V", "Escape"}},
        FailureCase{"ElevatedGame", [](FakeDesktop& d) { d.GameIntegrity(platform::Integrity::Higher); },
                    ShoutResult::Elevated, {}},
        FailureCase{"KeysRefused", [](FakeDesktop& d) { d.CutInjection(0, 0); }, ShoutResult::KeysRefused, {}}),
    test::CaseName{});

// A player's clipboard that could be kept only in part (too large, or its
// owner not answering) does not cost the shout.
TEST(ShoutEngineTest, ClipboardKeptInPartStillShouts) {
  EngineFixture f;
  f.desktop.SaveKeepsOnlyPart();
  f.engine.Submit(u"gg");
  EXPECT_EQ(f.results, std::vector<ShoutResult>{ShoutResult::Sent});
  EXPECT_EQ(f.desktop.ArrivedKeys(), (Keys{"Return", "Ctrl+V", "Return"}));
}

TEST(ShoutEngineTest, ElevatedGameLeavesTheClipboardUntouched) {
  EngineFixture f;
  f.desktop.GameIntegrity(platform::Integrity::Higher);
  f.engine.Submit(u"gg");
  EXPECT_EQ(f.desktop.log(), Log{});
}

TEST(ShoutEngineTest, PressesDuringAShoutAreShoutedAfterItWholeAndInOrder) {
  EngineFixture f;
  f.desktop.DuringNextPause([&] {
    EXPECT_EQ(f.engine.Submit(u"b1/kq/b2"), Submission::Queued);
    EXPECT_EQ(f.engine.Submit(u"SY|c"), Submission::Queued);
  });
  f.engine.Submit(u"a1/kq/a2");

  Log expected = Shout(Channel::Allies, {"a1", "a2"});
  for (const Log& next :
       {Shout(Channel::Allies, {"b1", "b2"}, kLinePause), Shout(Channel::AllPlayers, {"c"}, kLinePause)}) {
    expected.insert(expected.end(), next.begin(), next.end());
  }
  EXPECT_EQ(f.desktop.log(), expected);
  EXPECT_EQ(f.results, (std::vector<ShoutResult>{ShoutResult::Sent, ShoutResult::Sent, ShoutResult::Sent}));
}

// The game drops a line that comes too soon after the one before, whichever
// shout each belongs to: a press soon after a shout waits out the rest of
// the pause, and one long after is typed at once.
struct NextPressCase {
  const char* name;
  std::uint64_t afterLastLineMs;
  std::string pause;  // before the next shout's line; empty: none
};

class NextPressTest : public ::testing::TestWithParam<NextPressCase> {};

TEST_P(NextPressTest, WaitsOnlyWhatIsLeftOfThePauseAfterTheLastLine) {
  EngineFixture f;
  f.engine.Submit(u"a");
  f.desktop.AdvanceClock(GetParam().afterLastLineMs);
  f.engine.Submit(u"b");

  Log expected = Shout(Channel::Allies, {"a"});
  Log next = Shout(Channel::Allies, {"b"}, GetParam().pause);
  expected.insert(expected.end(), next.begin(), next.end());
  EXPECT_EQ(f.desktop.log(), expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, NextPressTest,
                         ::testing::Values(NextPressCase{"AtOnce", 0, kLinePause},
                                           NextPressCase{"FiftyMillisecondsLater", 50, "pause " + std::to_string(ShoutEngine::kLinePauseMs - 50)},
                                           NextPressCase{"OneMillisecondShort", ShoutEngine::kLinePauseMs - 1, "pause 1"},
                                           NextPressCase{"WhenThePauseIsOver", ShoutEngine::kLinePauseMs, ""},
                                           NextPressCase{"ASecondLater", 1000, ""}),
                         test::CaseName{});

// A text of more lines than one press sends (thousands of "/kq/", pasted by
// mistake or passed around in a bvset.ini) sends the first ones and says so.
struct LongTextCase {
  const char* name;
  std::size_t lines;
  std::size_t sent;
  ShoutResult result;
};

class LongTextTest : public ::testing::TestWithParam<LongTextCase> {};

TEST_P(LongTextTest, SendsAtMostTheLimitAndTellsWhenCut) {
  EngineFixture f;
  std::u16string text;
  for (std::size_t i = 0; i < GetParam().lines; ++i) text += (i == 0 ? u"" : u"/kq/") + std::u16string(u"x");
  f.engine.Submit(text);
  EXPECT_EQ(f.results, std::vector<ShoutResult>{GetParam().result});
  EXPECT_EQ(f.desktop.GamePasted().size(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongTextTest,
    ::testing::Values(LongTextCase{"AtTheLimit", ShoutEngine::kMaxLines, ShoutEngine::kMaxLines, ShoutResult::Sent},
                      LongTextCase{"OneOver", ShoutEngine::kMaxLines + 1, ShoutEngine::kMaxLines, ShoutResult::TooLong},
                      LongTextCase{"Thousands", 5000, ShoutEngine::kMaxLines, ShoutResult::TooLong}),
    test::CaseName{});

TEST(ShoutEngineTest, PressesBeyondTheQueueAreDroppedAndCounted) {
  EngineFixture f;
  std::vector<Submission> submitted;
  f.desktop.DuringNextPause([&] {
    for (std::size_t i = 0; i < ShoutEngine::kQueueLimit + 2; ++i) submitted.push_back(f.engine.Submit(u"x"));
  });
  f.engine.Submit(u"a/kq/b");

  std::vector<Submission> expected(ShoutEngine::kQueueLimit, Submission::Queued);
  expected.insert(expected.end(), 2, Submission::Dropped);
  EXPECT_EQ(submitted, expected);
  EXPECT_EQ(f.engine.dropped(), 2u);
  EXPECT_EQ(f.results.size(), 1 + ShoutEngine::kQueueLimit);
}

// A shout aimed at the game stays aimed at it: queued behind a shout the
// player switched away from, it does not follow the focus either.
TEST(ShoutEngineTest, QueuedShoutKeepsTheWindowOfItsPress) {
  EngineFixture f;
  f.desktop.DuringNextPause([&] {
    f.engine.Submit(u"queued");
    f.desktop.SetForeground(FakeDesktop::kOtherWindow);
  });
  f.engine.Submit(u"a/kq/b");
  EXPECT_EQ(f.results, (std::vector<ShoutResult>{ShoutResult::FocusLost, ShoutResult::FocusLost}));
  EXPECT_EQ(f.desktop.ArrivedKeys(FakeDesktop::kOtherWindow), Keys{});
}

// The hotkey's modifiers, still held, do not reach the game; what the user
// still holds at the end is down again.
struct HeldCase {
  const char* name;
  std::vector<platform::VirtualKey> held;
  bool letGoDuringShout;  // the user lets go of everything after the first line
};

class HeldModifierTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldModifierTest, ReleasedOnceForTheShoutAndPutBackOnlyIfStillHeld) {
  const HeldCase& c = GetParam();
  EngineFixture f;
  for (auto key : c.held) f.desktop.HoldKey(key);
  f.desktop.DuringNextPause([&] {
    for (auto key : c.held) EXPECT_FALSE(f.desktop.KeyDown(key)) << key;
    EXPECT_TRUE(f.desktop.WatchingHeldKeys());
    if (c.letGoDuringShout) {
      for (auto key : c.held) f.desktop.ReleaseKey(key);
    }
  });

  f.engine.Submit(u"a/kq/b");

  EXPECT_EQ(f.desktop.ArrivedKeys(), (Keys{"Return", "Ctrl+V", "Return", "Return", "Ctrl+V", "Return"}));
  for (auto key : c.held) EXPECT_EQ(f.desktop.KeyDown(key), !c.letGoDuringShout) << key;
  EXPECT_FALSE(f.desktop.WatchingHeldKeys()) << "no key of his waits for the watch after the shout";
  // An Alt or Windows key pressed back is followed by the mask key, so that
  // the user's own release of it opens no menu.
  bool menuKey = false;
  for (auto key : c.held) menuKey = menuKey || key == vk::kLMenu || key == vk::kRWin;
  const auto& injected = f.desktop.injected();
  if (menuKey && !c.letGoDuringShout) {
    ASSERT_GE(injected.size(), 2u);
    EXPECT_EQ(injected[injected.size() - 2], (platform::KeyEvent{vk::kMaskKey, true}));
    EXPECT_EQ(injected.back(), (platform::KeyEvent{vk::kMaskKey, false}));
  } else {
    EXPECT_NE(injected.back().key, vk::kMaskKey);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldModifierTest,
    ::testing::Values(HeldCase{"CtrlStillHeld", {vk::kLControl}, false},
                      HeldCase{"CtrlLetGo", {vk::kLControl}, true},
                      HeldCase{"CtrlAndAltStillHeld", {vk::kLControl, vk::kLMenu}, false},
                      HeldCase{"WinStillHeld", {vk::kRWin}, false},
                      HeldCase{"ShiftAndAltLetGo", {vk::kRShift, vk::kLMenu}, true}),
    test::CaseName{});

TEST(ShoutEngineTest, AllPlayersLineArrivesAsShiftEnterEvenWithCtrlHeld) {
  EngineFixture f;
  f.desktop.HoldKey(vk::kRControl);
  f.engine.Submit(u"SY|a");
  EXPECT_EQ(f.desktop.ArrivedKeys(), (Keys{"Shift+Return", "Ctrl+V", "Return"}));
}

// A paste cut short by the system after our Ctrl went down: Ctrl goes up
// again, or the player's next keys would be shortcuts.
TEST(ShoutEngineTest, PasteCutShortReleasesTheCtrlWePressed) {
  EngineFixture f;
  f.desktop.CutInjection(1, 2);  // the opening Enter whole; of the paste, Ctrl and V down
  f.engine.Submit(u"a");
  EXPECT_EQ(f.results, std::vector<ShoutResult>{ShoutResult::KeysRefused});
  EXPECT_EQ(f.desktop.ArrivedKeys(), (Keys{"Return", "Ctrl+V"}));
  EXPECT_FALSE(f.desktop.KeyDown(vk::kLControl));
}

// A clipboard manager (a program that reads every change, as clipboard
// tools and remote-desktop clients do) renders our text before the game:
// the game's own read is then unseen. The game lagging behind its keys is
// how Windows may schedule it and is shown here on the fake desktop only.
struct ManagerCase {
  const char* name;
  std::u16string text;
  std::vector<std::string> lines;
};

class ClipboardManagerTest : public ::testing::TestWithParam<ManagerCase> {};

TEST_P(ClipboardManagerTest, GamePastesEveryLineAndNeverThePlayersClipboard) {
  EngineFixture f;
  const Bytes mine = {'m', 'i', 'n', 'e', 0};
  f.desktop.PutOnClipboard(kCfText, mine);
  f.desktop.ManagerReadsEveryChange();
  f.desktop.GameLagsBehindItsKeys();

  f.engine.Submit(GetParam().text);
  f.desktop.GameCatchesUp();

  EXPECT_EQ(f.results, std::vector<ShoutResult>{ShoutResult::Sent});
  std::vector<Bytes> expected;
  for (const std::string& line : GetParam().lines) {
    Bytes bytes(line.begin(), line.end());
    bytes.insert(bytes.end(), {0, 0});
    expected.push_back(bytes);
  }
  EXPECT_EQ(f.desktop.GamePasted(), expected);
  EXPECT_EQ(f.desktop.ArrivedKeys(FakeDesktop::kGame).back(), "Return");
  EXPECT_EQ(f.desktop.ClipboardFormats(), (std::map<unsigned, Bytes>{{kCfText, mine}}));
}

INSTANTIATE_TEST_SUITE_P(
    Shouts, ClipboardManagerTest,
    ::testing::Values(ManagerCase{"OneLine", u"gg", {"gg"}},
                      ManagerCase{"ThreeLines", u"1/kq/2/kq/3", {"1", "2", "3"}}),
    test::CaseName{});

// Another program holds the clipboard when the player's is to be given back.
struct LateRestoreCase {
  const char* name;
  bool playerCopiesMeanwhile;  // he puts something new on the clipboard before the retry
  bool nextShoutFirst;         // the next press comes before the retry
  Bytes expected;
};

class LateRestoreTest : public ::testing::TestWithParam<LateRestoreCase> {};

TEST_P(LateRestoreTest, ThePlayersClipboardComesBackAndIsNeverReplacedByOurText) {
  const LateRestoreCase& c = GetParam();
  EngineFixture f;
  f.desktop.PutOnClipboard(kCfText, {'m', 'i', 'n', 'e', 0});
  // After the last line, as the clipboard is to come back.
  f.desktop.AfterGameTookKeys(6, [&] { f.desktop.OtherProgramOpensClipboard(); });
  f.engine.Submit(u"a/kq/b/kq/c");
  ASSERT_EQ(f.results, std::vector<ShoutResult>{ShoutResult::Sent});
  ASSERT_TRUE(f.desktop.TransportMarked());

  f.desktop.OtherProgramClosesClipboard();
  if (c.playerCopiesMeanwhile) f.desktop.PutOnClipboard(kCfText, {'n', 'e', 'w', 0});
  if (c.nextShoutFirst) {
    f.engine.Submit(u"d");
    EXPECT_EQ(f.results.back(), ShoutResult::Sent);
  }
  f.desktop.AdvanceClock(1000);

  EXPECT_EQ(f.desktop.ClipboardFormats(), (std::map<unsigned, Bytes>{{kCfText, c.expected}}));
  EXPECT_FALSE(f.desktop.TransportMarked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateRestoreTest,
    ::testing::Values(LateRestoreCase{"TriedAgainOnceLetGo", false, false, {'m', 'i', 'n', 'e', 0}},
                      LateRestoreCase{"NextShoutKeepsTheCopyNotGivenBack", false, true, {'m', 'i', 'n', 'e', 0}},
                      LateRestoreCase{"WhatThePlayerCopiedSinceStays", true, false, {'n', 'e', 'w', 0}},
                      LateRestoreCase{"WhatThePlayerCopiedSinceIsKeptByTheNextShout", true, true,
                                      {'n', 'e', 'w', 0}}),
    test::CaseName{});

}  // namespace
}  // namespace bv::shout
