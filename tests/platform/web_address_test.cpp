// Addresses as they are handed to the shell and compared, from what hostile
// pages and odd program folders give.
#include <gtest/gtest.h>

#include "case_name.h"
#include "platform/portable/player_clicks.h"
#include "platform/portable/web_address.h"

namespace bv::platform {
namespace {

struct HttpsCase {
  std::string name;
  std::u16string address, canonical;  // canonical empty: never handed on
};

class CanonicalHttps : public ::testing::TestWithParam<HttpsCase> {};

TEST_P(CanonicalHttps, IsPlainAsciiThatNoCommandLineReadsAsSwitches) {
  const std::u16string canonical = CanonicalHttpsAddress(GetParam().address);
  EXPECT_EQ(canonical, GetParam().canonical);
  EXPECT_EQ(CanonicalHttpsAddress(canonical), canonical) << "not stable";
  for (char16_t c : canonical) {
    EXPECT_TRUE(c > u' ' && c < 0x7F && c != u'"' && c != u'\\' && c != u'<' && c != u'>' && c != u'^' && c != u'|')
        << "character " << int(c) << " handed on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CanonicalHttps,
    ::testing::Values(
        HttpsCase{"PlainPageAsItIs", u"https://www.brelvox.example/software/brelvox.htm",
                  u"https://www.brelvox.example/software/brelvox.htm"},
        HttpsCase{"SchemeAndHostInLowerCaseDefaultPortDropped", u"HTTPS://Club.Brelvox.EXAMPLE:443",
                  u"https://club.brelvox.example/"},
        HttpsCase{"ExplorerSwitchesAfterCommasStayData", u"https://x.example/?,/root,C:\\Windows\\System32\\calc.exe",
                  u"https://x.example/?,/root,C:%5CWindows%5CSystem32%5Ccalc.exe"},
        HttpsCase{"BlanksAndQuotesEncoded", u"https://x.example/a\" /select,\"b c",
                  u"https://x.example/a%22%20/select,%22b%20c"},
        HttpsCase{"ControlCharactersEncoded", u"https://x.example/a\r\nb\tc?\x01", u"https://x.example/a%0D%0Ab%09c?%01"},
        HttpsCase{"BackslashInThePathIsASlash", u"https://x.example\\a\\b?c\\d#e\\f",
                  u"https://x.example/a/b?c%5Cd#e%5Cf"},
        HttpsCase{"EscapesKeptInUpperCaseALoneSignEncoded", u"https://x.example/%2e%2E/%zz%4", u"https://x.example/%2E%2E/%25zz%254"},
        HttpsCase{"NonAsciiAsUtf8", u"https://x.example/地图?q=魔兽#顶", u"https://x.example/%E5%9C%B0%E5%9B%BE?q=%E9%AD%94%E5%85%BD#%E9%A1%B6"},
        HttpsCase{"SecondHashIsFragmentData", u"https://x.example/#a#b", u"https://x.example/#a%23b"},
        HttpsCase{"QueryRightAfterTheHost", u"https://x.example?a=1", u"https://x.example/?a=1"},
        HttpsCase{"LoneSurrogateReplaced", std::u16string(u"https://x.example/") + char16_t(0xD800),
                  u"https://x.example/%EF%BF%BD"},
        HttpsCase{"CommaInTheHost", u"https://x.example,/root,C:/", u""},
        HttpsCase{"QuoteInTheHost", u"https://x.example\"/a", u""},
        HttpsCase{"UserInformation", u"https://a@x.example/", u""},
        HttpsCase{"OtherPort", u"https://x.example:8080/", u""},
        HttpsCase{"EscapedHost", u"https://x%2Eexample/", u""},
        HttpsCase{"NonAsciiHost", u"https://例子.example/", u""},
        HttpsCase{"NoHost", u"https:///a", u""},
        HttpsCase{"LeadingBlank", u" https://x.example/", u""},
        HttpsCase{"PlainHttp", u"http://x.example/", u""},
        HttpsCase{"File", u"file:///C:/Windows/System32/calc.exe", u""},
        HttpsCase{"Script", u"javascript:alert(1)", u""},
        HttpsCase{"ShellFolder", u"shell:startup", u""},
        HttpsCase{"ExplorerSwitchAlone", u"/root,C:\\Windows", u""}),
    bv::test::CaseName());

// A program folder with blanks, '#', '%' or Chinese characters still names
// its own pages, in whichever form the control reports them.
struct ResourceCase {
  std::string name;
  std::u16string folder, page;
};

class ResourcePages : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(ResourcePages, AreFoundAgainInTheFormsTheControlReports) {
  const std::u16string file = GetParam().folder + u"\\brelvox.exe";
  const std::u16string own = ResourcePageAddress(file, u"banner.htm");
  EXPECT_EQ(own, GetParam().page);
  EXPECT_EQ(own.find_first_of(u"\\# "), std::u16string::npos) << "unencoded in the path";
  const std::u16string comparable = ComparableAddress(own);
  // '#' and '%' stay escaped in any form: decoded, they would mean otherwise.
  if (file.find_first_of(u"#%") == std::u16string::npos) {
    EXPECT_EQ(ComparableAddress(u"res://" + file + u"/banner.htm"), comparable) << "as the path itself";
  }
  EXPECT_EQ(ComparableAddress(own + u"#top"), comparable) << "with a fragment";
  EXPECT_NE(ComparableAddress(ResourcePageAddress(file, u"commands.htm")), comparable);
  EXPECT_NE(ComparableAddress(ResourcePageAddress(GetParam().folder + u"\\other.exe", u"banner.htm")), comparable);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ResourcePages,
    ::testing::Values(ResourceCase{"Plain", u"C:\\Brelvox", u"res://C:%5CBrelvox%5Cbrelvox.exe/banner.htm"},
                      ResourceCase{"Blanks", u"C:\\Program Files\\Brelvox",
                                   u"res://C:%5CProgram%20Files%5CBrelvox%5Cbrelvox.exe/banner.htm"},
                      ResourceCase{"HashAndPercent", u"D:\\#1 100%", u"res://D:%5C%231%20100%25%5Cbrelvox.exe/banner.htm"},
                      ResourceCase{"Chinese", u"D:\\游戏\\魔兽 工具", u"res://D:%5C游戏%5C魔兽%20工具%5Cbrelvox.exe/banner.htm"}),
    bv::test::CaseName());

TEST(ComparableAddresses, IgnoreCaseEscapesAndSlashKindsOnly) {
  EXPECT_EQ(ComparableAddress(u"RES://C:%5cA%20b/X.HTM#y"), ComparableAddress(u"res://c:\\a b/x.htm"));
  EXPECT_EQ(ComparableAddress(u"res://C:%5C%E6%B8%B8/x.htm"), ComparableAddress(u"res://C:\\游/x.htm"));
  EXPECT_NE(ComparableAddress(u"res://C:%5Ca/x.htm"), ComparableAddress(u"res://C:%5Cb/x.htm"));
  EXPECT_NE(ComparableAddress(u"res://C:%5Ca/x.htm%23"), ComparableAddress(u"res://C:%5Ca/x.htm"));
}

constexpr char16_t kLink[] = u"https://club.brelvox.example/";

struct ClickCase {
  std::string name;
  std::vector<std::uint64_t> clicks;      // when the player clicked the link
  std::vector<std::uint64_t> navigations;  // when the page started one to it
  std::vector<bool> byPlayer;
};

class PlayerClickCases : public ::testing::TestWithParam<ClickCase> {};

// Clicks on one link and navigations to it in one view, in time order.
TEST_P(PlayerClickCases, MakeAtMostOneNavigationEachThePlayers) {
  PlayerClicks clicks;
  std::vector<bool> byPlayer;
  std::size_t c = 0;
  for (std::uint64_t at : GetParam().navigations) {
    while (c < GetParam().clicks.size() && GetParam().clicks[c] <= at) {
      clicks.Pressed(MouseButton::Left, PointerPlace::InThisView);
      clicks.Released(MouseButton::Left, PointerPlace::InThisView, kLink, GetParam().clicks[c++]);
    }
    byPlayer.push_back(clicks.Take(kLink, at));
  }
  EXPECT_EQ(byPlayer, GetParam().byPlayer);
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, PlayerClickCases,
    ::testing::Values(ClickCase{"NoClick", {}, {5000}, {false}},
                      ClickCase{"LinkFollowedAtOnce", {5000}, {5030}, {true}},
                      ClickCase{"OneClickTwoNavigations", {5000}, {5030, 5040}, {true, false}},
                      ClickCase{"ClickTooLongBefore", {5000}, {6001}, {false}},
                      ClickCase{"EachClickItsOwn", {5000, 7000}, {5010, 7010}, {true, true}},
                      ClickCase{"ScriptRepeatingAfterOneClick", {5000}, {5100, 5200, 5300, 9000}, {true, false, false, false}}),
    bv::test::CaseName());

// One view's share of the player's mouse: each press and release on the
// thread, here or elsewhere, then the page's navigations at once.
struct MouseStep {
  enum Edge { Press, Release } edge;
  MouseButton button;
  PointerPlace place;
  std::u16string link;  // under the pointer at a release here
};

struct MouseCase {
  std::string name;
  std::vector<MouseStep> steps;
  std::vector<std::u16string> navigations;
  std::vector<bool> byPlayer;
};

class PlayerMouseCases : public ::testing::TestWithParam<MouseCase> {};

TEST_P(PlayerMouseCases, ClickOnlyWithPressAndReleaseHereAndOnlyForTheClickedLink) {
  PlayerClicks clicks;
  for (const MouseStep& step : GetParam().steps) {
    if (step.edge == MouseStep::Press) {
      clicks.Pressed(step.button, step.place);
    } else {
      clicks.Released(step.button, step.place, step.link, 5000);
    }
  }
  std::vector<bool> byPlayer;
  for (const std::u16string& address : GetParam().navigations) byPlayer.push_back(clicks.Take(address, 5010));
  EXPECT_EQ(byPlayer, GetParam().byPlayer);
}

constexpr auto kLeft = MouseButton::Left;
constexpr auto kMiddle = MouseButton::Middle;
constexpr auto kHere = PointerPlace::InThisView;
constexpr auto kElsewhere = PointerPlace::Elsewhere;
constexpr auto kPress = MouseStep::Press;
constexpr auto kRelease = MouseStep::Release;
constexpr char16_t kOther[] = u"https://evil.example/";

INSTANTIATE_TEST_SUITE_P(
    Sequences, PlayerMouseCases,
    ::testing::Values(
        MouseCase{"ClickOnTheLink", {{kPress, kLeft, kHere, {}}, {kRelease, kLeft, kHere, kLink}}, {kLink}, {true}},
        MouseCase{"MiddleClickOnTheLink", {{kPress, kMiddle, kHere, {}}, {kRelease, kMiddle, kHere, kLink}}, {kLink},
                  {true}},
        MouseCase{"LinkAsThePageSpellsIt",
                  {{kPress, kLeft, kHere, {}}, {kRelease, kLeft, kHere, u"HTTPS://Club.Brelvox.Example"}}, {kLink},
                  {true}},
        MouseCase{"ReleaseAloneAfterAPressOnThePanel",
                  {{kPress, kLeft, kElsewhere, {}}, {kRelease, kLeft, kHere, kLink}}, {kLink}, {false}},
        MouseCase{"PressHereReleaseElsewhere", {{kPress, kLeft, kHere, {}}, {kRelease, kLeft, kElsewhere, {}}}, {kLink},
                  {false}},
        MouseCase{"EarlierPressReleasedElsewhereThenADragIn",
                  {{kPress, kLeft, kHere, {}},
                   {kRelease, kLeft, kElsewhere, {}},
                   {kPress, kLeft, kElsewhere, {}},
                   {kRelease, kLeft, kHere, kLink}},
                  {kLink},
                  {false}},
        MouseCase{"AnotherPressElsewhereBetween",
                  {{kPress, kLeft, kHere, {}}, {kPress, kMiddle, kElsewhere, {}}, {kRelease, kLeft, kHere, kLink}},
                  {kLink},
                  {false}},
        MouseCase{"PressOneButtonReleaseAnother", {{kPress, kLeft, kHere, {}}, {kRelease, kMiddle, kHere, kLink}},
                  {kLink}, {false}},
        MouseCase{"ClickBesideAnyLink", {{kPress, kLeft, kHere, {}}, {kRelease, kLeft, kHere, {}}}, {kLink}, {false}},
        MouseCase{"PageGoesElsewhereAfterTheClickThenTheLinkItself",
                  {{kPress, kLeft, kHere, {}}, {kRelease, kLeft, kHere, kLink}}, {kOther, kLink}, {false, true}}),
    bv::test::CaseName());

}  // namespace
}  // namespace bv::platform
