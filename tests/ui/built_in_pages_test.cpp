// What the web views may load, and the built-in pages as text.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "case_name.h"
#include "ui/navigation_policy.h"
#include "ui/page_text.h"
#include "ui/product_banner.h"

namespace bv::ui::test {
namespace {

using platform::NavigationCause;
using platform::NavigationTarget;

constexpr char16_t kOwnBanner[] = u"res://C:%5CBrelvox%5Cbrelvox.exe/banner.htm";
constexpr char16_t kOwnCommands[] = u"res://C:%5CBrelvox%5Cbrelvox.exe/commands.htm";

struct NavigationCase {
  const char* name;
  std::u16string address;
  NavigationTarget target;
  NavigationCause cause;
  NavigationDecision expected;
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, IsDecidedByAddressTargetAndCause) {
  const NavigationCase& c = GetParam();
  EXPECT_EQ(DecideNavigation({c.address, c.target, c.cause}, {kOwnBanner, kOwnCommands}), c.expected);
}

constexpr auto kTop = NavigationTarget::TopFrame;
constexpr auto kInner = NavigationTarget::InnerFrame;
constexpr auto kNew = NavigationTarget::NewWindow;
constexpr auto kProgram = NavigationCause::Program;
constexpr auto kPage = NavigationCause::Page;
constexpr auto kPlayer = NavigationCause::Player;
constexpr auto kAllow = NavigationDecision::Allow;
constexpr auto kBrowser = NavigationDecision::OpenInBrowser;
constexpr auto kRefuse = NavigationDecision::Refuse;

INSTANTIATE_TEST_SUITE_P(
    Table, Navigation,
    ::testing::Values(
        NavigationCase{"ProductPage", u"https://www.brelvox.example/software/brelvox.htm", kTop, kProgram, kAllow},
        NavigationCase{"SiteHostInAnyCaseWithPort443", u"HTTPS://WWW.Brelvox.Example:443/soft/", kTop, kPage, kAllow},
        NavigationCase{"SitePageFollowedInsideTheView", u"https://www.brelvox.example/news.htm", kTop, kPage, kAllow},
        NavigationCase{"OwnBannerPage", kOwnBanner, kTop, kProgram, kAllow},
        NavigationCase{"OwnPageWithAFragmentInOtherCase", u"RES://c:%5cbrelvox%5CBRELVOX.EXE/commands.htm#dota", kTop,
                       kPage, kAllow},
        NavigationCase{"OwnPageAsTheControlMayReportIt", u"res://C:\\Brelvox\\brelvox.exe/banner.htm", kTop, kPage,
                       kAllow},
        NavigationCase{"BlankPage", u"about:blank", kInner, kPage, kAllow},
        NavigationCase{"OtherModulesResourcePage", u"res://ieframe.dll/dnserror.htm", kTop, kPage, kRefuse},
        NavigationCase{"OwnModuleButAnotherName", u"res://C:%5CBrelvox%5Cbrelvox.exe/other.htm", kTop, kPage, kRefuse},
        NavigationCase{"SiteOverPlainHttp", u"http://www.brelvox.example/software/brelvox.htm", kTop, kProgram, kRefuse},
        NavigationCase{"OutsideLinkOverHttp", u"http://example.org/", kTop, kPlayer, kRefuse},
        NavigationCase{"Script", u"javascript:alert(1)", kTop, kPlayer, kRefuse},
        NavigationCase{"LocalFile", u"file:///C:/Windows/win.ini", kTop, kPlayer, kRefuse},
        NavigationCase{"ShellFolder", u"shell:startup", kTop, kPlayer, kRefuse},
        NavigationCase{"OutsideLinkThePlayerClickedGoesToTheBrowser", u"https://example.org/map", kTop, kPlayer, kBrowser},
        NavigationCase{"CommunityLinkThePlayerClickedGoesToTheBrowser", u"https://club.brelvox.example", kTop, kPlayer,
                       kBrowser},
        NavigationCase{"PageSendingItselfOutsideWithoutAClick", u"https://club.brelvox.example", kTop, kPage, kRefuse},
        NavigationCase{"PageSendingTheShellSwitchesWithoutAClick",
                       u"https://x.example/?,/root,C:\\Windows\\System32\\calc.exe", kTop, kPage, kRefuse},
        NavigationCase{"SiteHostAsASuffixIsAnotherHost", u"https://www.brelvox.example.evil.org/", kTop, kPlayer, kBrowser},
        NavigationCase{"UserInformationBeforeTheHost", u"https://www.brelvox.example@evil.org/", kTop, kPlayer, kRefuse},
        NavigationCase{"BackslashEndsTheHost", u"https://evil.org\\@www.brelvox.example/", kTop, kPlayer, kBrowser},
        NavigationCase{"EscapeInTheHost", u"https://www.brelvox%2Eexample/", kTop, kPage, kRefuse},
        NavigationCase{"OtherPort", u"https://www.brelvox.example:8443/", kTop, kPage, kRefuse},
        NavigationCase{"ProgramNeverSendsTheViewOutside", u"https://example.org/", kTop, kProgram, kRefuse},
        NavigationCase{"FrameOfTheSite", u"https://www.brelvox.example/ad.htm", kInner, kPage, kAllow},
        NavigationCase{"FrameOfAnotherHost", u"https://video.example.org/embed", kInner, kPage, kRefuse},
        NavigationCase{"FrameOfAnotherHostAfterAClick", u"https://video.example.org/embed", kInner, kPlayer, kRefuse},
        NavigationCase{"HttpFrame", u"http://ads.example.org/", kInner, kPage, kRefuse},
        NavigationCase{"PopUpOfThePage", u"https://example.org/ad", kNew, kPage, kRefuse},
        NavigationCase{"NewWindowThePlayerAskedFor", u"https://example.org/map", kNew, kPlayer, kBrowser},
        NavigationCase{"SitePageInANewWindowThePlayerAskedFor", u"https://www.brelvox.example/x", kNew, kPlayer,
                       kBrowser},
        NavigationCase{"HttpNewWindowThePlayerAskedFor", u"http://example.org/", kNew, kPlayer, kRefuse}),
    bv::test::CaseName());

struct TextCase {
  const char* name;
  std::string html;
  std::u16string expected;
};

class PageText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PageText, IsWhatTheReaderSees) { EXPECT_EQ(ReadableText(GetParam().html), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, PageText,
    ::testing::Values(
        TextCase{"HeadAndStylesLeftOut",
                 "<html><head><title>T</title><style>p { color: red; }</style></head><body><p>正文</p></body></html>",
                 u"正文"},
        TextCase{"WhiteSpaceCollapsed", "<p>  a \n\t b  </p>", u"a b"},
        TextCase{"BlankLineBeforeEachHeading", "<h1>命令</h1><p>说明</p><h2>战网</h2><p>x</p>",
                 u"命令\r\n说明\r\n\r\n战网\r\nx"},
        TextCase{"CellsSeparatedByTabs",
                 "<table><tr><td><code>/w 名字 消息</code></td><td>悄悄话</td></tr>\n<tr><td><code>/r</code></td>"
                 "<td>回复</td></tr></table>",
                 u"/w 名字 消息\t悄悄话\r\n/r\t回复"},
        TextCase{"References", "<p>a &amp; b &lt;c&gt; &quot;d&quot; &#20320;&#x597D;&nbsp;&nbsp;e</p>",
                 u"a & b <c> \"d\" 你好  e"},
        TextCase{"UnknownReferenceKeptAsItIs", "<p>R&D &bogus; x</p>", u"R&D &bogus; x"},
        TextCase{"CommentsLeftOut", "<p>a<!-- <p>hidden</p> -->b</p>", u"ab"},
        TextCase{"ListItemsMarked", "<ul><li>一</li><li>二</li></ul>", u"· 一\r\n· 二"}),
    bv::test::CaseName());

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The drawn banner and the built-in page say the same; the reference reads
// as text without any markup.
TEST(BuiltInPages, ReadAsTheirPlainTextCounterparts) {
  const std::string banner = ReadFile(BV_GENERATED_DIR "/banner.htm");
  const std::string commands = ReadFile(BV_GENERATED_DIR "/commands.htm");
  ASSERT_FALSE(banner.empty());
  ASSERT_FALSE(commands.empty());

  const std::u16string bannerText = ReadableText(banner);
  EXPECT_NE(bannerText.find(BannerTitle()), std::u16string::npos);
  EXPECT_NE(bannerText.find(BannerLinkCaption()), std::u16string::npos);

  const std::u16string reference = ReadableText(commands);
  EXPECT_NE(reference.find(u"/w 名字 消息\t悄悄话"), std::u16string::npos);
  EXPECT_NE(reference.find(u"\r\n\r\n战网聊天命令\r\n"), std::u16string::npos);
  for (const char16_t* markup : {u"<", u">", u"&", u"{", u"\r\n\r\n\r\n"}) {
    EXPECT_EQ(reference.find(markup), std::u16string::npos) << "markup or a run of blank lines left in the text";
  }
}

}  // namespace
}  // namespace bv::ui::test
