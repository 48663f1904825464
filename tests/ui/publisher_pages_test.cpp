// The publisher's pages: the banner, the command reference window and the link label.
#include <gmock/gmock.h>

#include "case_name.h"
#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"
#include "ui/publisher.h"
#include "ui/tray_fixture.h"

namespace bv::ui::test {
namespace {

using ::testing::ElementsAre;

constexpr char16_t kProductPage[] = u"https://www.brelvox.example/software/brelvox.htm";
constexpr char16_t kCommandPage[] = u"https://www.brelvox.example/soft/tarnwick/";
constexpr char16_t kBuiltInBanner[] = u"res://C:%5CBrelvox%5Cbrelvox.exe/banner.htm";
constexpr char16_t kBuiltInCommands[] = u"res://C:%5CBrelvox%5Cbrelvox.exe/commands.htm";

class PublisherPages : public TrayFixture {
 protected:
  std::vector<std::u16string> CommandPageLoads() {
    std::vector<std::u16string> loads;
    for (const auto& n : desktop.webBrowsers().AllNavigations()) {
      if (n.find(kCommandPage) != std::u16string::npos) loads.push_back(n);
    }
    return loads;
  }
  CommandReferenceWindow& reference() { return program->commandReference(); }
  // What the banner panel draws without a page: the title, then the link.
  std::vector<platform::Label*> DrawnBanner() {
    return desktop.ui().ControlsIn<platform::Label>(parts().bannerPanel->id());
  }
  // The text the open reference window shows without a page, or nullptr.
  platform::TextBox* ReferenceText() {
    if (reference().window() == nullptr) return nullptr;
    for (platform::TextBox* box : desktop.ui().ControlsIn<platform::TextBox>(reference().window()->id())) {
      if (box->Visible()) return box;
    }
    return nullptr;
  }
  platform::FakeWebBrowsers& web() { return desktop.webBrowsers(); }
  // The banner is the first control; the reference window's built-in page
  // and the publisher's list the two made last.
  static constexpr std::size_t kBanner = 0;
  std::size_t BuiltInView() { return web().views().size() - 2; }
  std::size_t RemoteView() { return web().views().size() - 1; }
  std::vector<std::u16string> Opened() {
    std::vector<std::u16string> opened;
    for (const auto& opening : desktop.shell().opened()) {
      EXPECT_EQ(opening.verb, u"open");
      opened.push_back(opening.address);
    }
    return opened;
  }
};

TEST_F(PublisherPages, TheBannerInItsPanelNavigatesOnceToTheProductPage) {
  MainWindowParts w = StartAll();

  ASSERT_EQ(desktop.webBrowsers().views().size(), 1u);
  const platform::FakeWebView& banner = desktop.webBrowsers().views()[0];
  EXPECT_EQ(banner.parent, w.bannerPanel->id());
  EXPECT_EQ(banner.where, (platform::Placement{-2, -2, 501, 1865 / 15.0}));
  EXPECT_THAT(banner.navigations, ElementsAre(kProductPage));
  EXPECT_EQ(banner.shown, kProductPage);
}

// The built-in page where the product page fails; where that fails too the
// engine shows no page at all, and the panel draws the banner.
TEST_F(PublisherPages, TheBannerFallsBackToItsBuiltInPageThenToDrawingItself) {
  StartAll();
  web().Load(kBanner);
  web().Fail(kBanner);
  EXPECT_EQ(web().views()[kBanner].shown, kBuiltInBanner);
  EXPECT_TRUE(DrawnBanner().empty());

  web().Fail(kBanner);
  web().Fail(kBanner);

  EXPECT_THAT(web().views()[kBanner].navigations,
              ElementsAre(kProductPage, kBuiltInBanner));
  EXPECT_FALSE(web().views()[kBanner].visible);
  ASSERT_EQ(DrawnBanner().size(), 2u);
  EXPECT_EQ(DrawnBanner()[0]->Text(), texts::kNameAndVersion);
}

TEST_F(PublisherPages, AReferenceWindowWhoseBuiltInPageFailsShowsItAsText) {
  web().SetBuiltInPage(u"commands.htm", "<p>/r 消息</p>");
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  const std::size_t builtIn = BuiltInView(), remote = RemoteView();

  web().Fail(builtIn);
  web().Fail(remote);

  ASSERT_NE(ReferenceText(), nullptr);
  EXPECT_EQ(ReferenceText()->Text(), u"/r 消息");
  EXPECT_FALSE(web().views()[builtIn].visible);
  EXPECT_FALSE(web().views()[remote].visible);
}

// What the pages ask for once shown: links the player clicked to other sites
// open in the browser, nothing else leaves the view or gets in.
TEST_F(PublisherPages, LinksToOtherSitesOpenInTheBrowserAndPopUpsNowhere) {
  using platform::NavigationCause;
  using platform::NavigationTarget;
  using platform::NavigationVerdict;
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  struct Step {
    std::size_t view;
    platform::NavigationRequest request;
    NavigationVerdict verdict;
  };
  const Step steps[] = {
      {kBanner, {u"https://club.brelvox.example", NavigationTarget::TopFrame, NavigationCause::Player},
       NavigationVerdict::Cancel},
      {kBanner, {u"https://www.brelvox.example/download.htm", NavigationTarget::TopFrame, NavigationCause::Page},
       NavigationVerdict::Proceed},
      {BuiltInView(), {u"https://example.org/dota", NavigationTarget::NewWindow, NavigationCause::Player},
       NavigationVerdict::Cancel},
      {BuiltInView(), {u"https://example.org/ad", NavigationTarget::NewWindow, NavigationCause::Page},
       NavigationVerdict::Cancel},
      {RemoteView(), {u"http://example.org/", NavigationTarget::TopFrame, NavigationCause::Player},
       NavigationVerdict::Cancel},
      {RemoteView(), {u"https://ads.example.org/", NavigationTarget::InnerFrame, NavigationCause::Page},
       NavigationVerdict::Cancel},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(web().Request(step.view, step.request), step.verdict) << std::string(step.request.address.begin(), step.request.address.end());
    desktop.AdvanceClock(1000);
  }

  EXPECT_THAT(Opened(), ElementsAre(u"https://club.brelvox.example/", u"https://example.org/dota"));
  EXPECT_EQ(web().views()[kBanner].shown, u"https://www.brelvox.example/download.htm");
  EXPECT_EQ(web().views()[RemoteView()].shown, kCommandPage);
}

// Hostile addresses a page of any view may ask for: what reaches the shell,
// with the verb "open", once the player clicked; nothing without a click.
struct OutsideCase {
  const char* name;
  std::u16string address;
  std::u16string opened;  // empty: nothing opened
};

class OutsideAddresses : public PublisherPages, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideAddresses, ReachTheShellEncodedAndOnlyAfterAClick) {
  StartAll();
  for (auto target : {platform::NavigationTarget::TopFrame, platform::NavigationTarget::NewWindow}) {
    EXPECT_EQ(web().Request(kBanner, {GetParam().address, target, platform::NavigationCause::Page}),
              platform::NavigationVerdict::Cancel);
  }
  EXPECT_TRUE(desktop.shell().opened().empty()) << "opened without a click";

  for (auto target : {platform::NavigationTarget::TopFrame, platform::NavigationTarget::NewWindow}) {
    desktop.AdvanceClock(1000);
    EXPECT_EQ(web().Request(kBanner, {GetParam().address, target, platform::NavigationCause::Player}),
              platform::NavigationVerdict::Cancel);
  }
  std::vector<std::u16string> expected;
  if (!GetParam().opened.empty()) expected = {GetParam().opened, GetParam().opened};
  EXPECT_EQ(Opened(), expected);
  EXPECT_EQ(web().views()[kBanner].shown, kProductPage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutsideAddresses,
    ::testing::Values(
        OutsideCase{"ExplorerSwitchesAfterCommas", u"https://x.example/?,/root,C:\\Windows\\System32\\calc.exe",
                    u"https://x.example/?,/root,C:%5CWindows%5CSystem32%5Ccalc.exe"},
        OutsideCase{"SelectSwitchAfterABlank", u"https://x.example/ /select,C:\\Windows\\win.ini",
                    u"https://x.example/%20/select,C:/Windows/win.ini"},
        OutsideCase{"QuotesToEndAnArgument", u"https://x.example/\" \"C:\\evil.exe", u"https://x.example/%22%20%22C:/evil.exe"},
        OutsideCase{"ControlCharacters", u"https://x.example/a\r\n\tb", u"https://x.example/a%0D%0A%09b"},
        OutsideCase{"Escapes", u"https://X.Example:443/%2c%2F%zz", u"https://x.example/%2C%2F%25zz"},
        OutsideCase{"Chinese", u"https://x.example/魔兽", u"https://x.example/%E9%AD%94%E5%85%BD"},
        OutsideCase{"CommaInTheHost", u"https://x.example,/e,C:\\", u""},
        OutsideCase{"UserInformation", u"https://user@x.example/", u""},
        OutsideCase{"File", u"file:///C:/Windows/System32/calc.exe", u""},
        OutsideCase{"ShellFolder", u"shell:::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", u""},
        OutsideCase{"Script", u"javascript:location='https://x.example/'", u""},
        OutsideCase{"PlainHttp", u"http://x.example/", u""},
        OutsideCase{"Switch", u"/root,C:\\Windows\\System32", u""}),
    bv::test::CaseName());

// A page that repeats its jump, or a second click right after the first,
// opens one page a second at most, whichever view asks.
TEST_F(PublisherPages, OneOutsidePageASecondAtMost) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  const platform::NavigationRequest clicked{u"https://x.example/", platform::NavigationTarget::TopFrame,
                                            platform::NavigationCause::Player};
  web().Request(kBanner, clicked);
  desktop.AdvanceClock(999);
  web().Request(RemoteView(), clicked);
  web().Request(kBanner, clicked);
  EXPECT_EQ(Opened().size(), 1u);

  desktop.AdvanceClock(1);
  web().Request(kBanner, clicked);
  EXPECT_EQ(Opened().size(), 2u);
}

// The server sends the product page elsewhere without the view asking.
TEST_F(PublisherPages, TheBannerShowsItsBuiltInPageWhereARedirectTookItOffTheSite) {
  StartAll();
  web().Redirect(kBanner, u"https://www.brelvox.example/software/v2.htm");
  EXPECT_EQ(web().views()[kBanner].shown, u"https://www.brelvox.example/software/v2.htm");

  web().Redirect(kBanner, u"https://evil.example/phish.htm");

  EXPECT_EQ(web().views()[kBanner].shown, kBuiltInBanner);
  web().Load(kBanner);
  EXPECT_EQ(web().views()[kBanner].shown, kBuiltInBanner);
  EXPECT_TRUE(web().views()[kBanner].visible);
}

// Every page that arrives in a view, on top or in a frame, at any time, is
// checked where it ended up: a redirect is asked about nowhere, and a page
// that never finishes loading shows all the same. What may not show is
// stopped: the view's own built-in page on top, the blank page in a frame.
// (Under Wine, which has no HTML engine, only the fake view shows this.)
enum class PageState {
  BannerOnProductPage,
  BannerOnItsBuiltInPage,
  BannerOnASitePageAfterItsBuiltInOne,
  ReferenceOnItsBuiltInPage,
  ReferenceListLoadingHidden,
  ReferenceListShown,
};

struct StateRow {
  const char* name;
  PageState state;
};

struct FinalAddress {
  const char* name;
  std::u16string address;
  bool stays;
};

using ArrivalCase = std::tuple<StateRow, platform::NavigationTarget, FinalAddress>;

class PageArrivals : public PublisherPages, public ::testing::WithParamInterface<ArrivalCase> {
 protected:
  // Brings the pages to `state`: the view it concerns, and that view's own page.
  std::pair<std::size_t, std::u16string> Arrange(PageState state) {
    MainWindowParts w = StartAll();
    switch (state) {
      case PageState::BannerOnProductPage:
        web().Load(kBanner);
        return {kBanner, kBuiltInBanner};
      case PageState::BannerOnItsBuiltInPage:
        web().Fail(kBanner);
        web().Load(kBanner);
        return {kBanner, kBuiltInBanner};
      case PageState::BannerOnASitePageAfterItsBuiltInOne:
        web().Fail(kBanner);
        web().Load(kBanner);
        web().Request(kBanner, {u"https://www.brelvox.example/download.htm", platform::NavigationTarget::TopFrame,
                                platform::NavigationCause::Page});
        web().Load(kBanner);
        return {kBanner, kBuiltInBanner};
      default:
        break;
    }
    desktop.ui().Click(*w.commandsButton);
    switch (state) {
      case PageState::ReferenceOnItsBuiltInPage:
        web().Load(BuiltInView());
        return {BuiltInView(), kBuiltInCommands};
      case PageState::ReferenceListShown:
        web().Load(RemoteView());
        return {RemoteView(), kBuiltInCommands};
      default:
        return {RemoteView(), kBuiltInCommands};
    }
  }
};

TEST_P(PageArrivals, StayOnlyWhereAViewMayShowThem) {
  const auto& [row, frame, final] = GetParam();
  const auto [view, ownPage] = Arrange(row.state);
  const std::u16string topBefore = web().views()[view].shown;
  const bool visibleBefore = web().views()[view].visible;

  const std::u16string shows = web().Arrive(view, frame, final.address);

  const bool top = frame == platform::NavigationTarget::TopFrame;
  std::u16string expected = final.address;
  if (!final.stays) expected = top ? ownPage : platform::kBlankPage;
  EXPECT_EQ(shows, expected);
  EXPECT_EQ(web().views()[view].shown, top ? expected : topBefore);
  EXPECT_EQ(web().views()[view].visible, visibleBefore);
  EXPECT_TRUE(desktop.shell().opened().empty());
}

const StateRow kStates[] = {
    {"BannerOnProductPage", PageState::BannerOnProductPage},
    {"BannerOnItsBuiltInPage", PageState::BannerOnItsBuiltInPage},
    {"BannerOnASitePageAfterItsBuiltInOne", PageState::BannerOnASitePageAfterItsBuiltInOne},
    {"ReferenceOnItsBuiltInPage", PageState::ReferenceOnItsBuiltInPage},
    {"ReferenceListLoadingHidden", PageState::ReferenceListLoadingHidden},
    {"ReferenceListShown", PageState::ReferenceListShown},
};

const FinalAddress kFinalAddresses[] = {
    {"SitePage", u"https://www.brelvox.example/news.htm", true},
    {"BuiltInPage", u"res://C:\\Brelvox\\brelvox.exe/commands.htm", true},
    {"BlankPage", u"about:blank", true},
    {"OtherSite", u"https://evil.example/phish.htm", false},
    {"SiteOverPlainHttp", u"http://www.brelvox.example/software/brelvox.htm", false},
    {"ControlsOwnPage", u"res://ieframe.dll/dnserror.htm", false},
};

INSTANTIATE_TEST_SUITE_P(
    Table, PageArrivals,
    ::testing::Combine(::testing::ValuesIn(kStates),
                       ::testing::Values(platform::NavigationTarget::TopFrame, platform::NavigationTarget::InnerFrame),
                       ::testing::ValuesIn(kFinalAddresses)),
    [](const ::testing::TestParamInfo<ArrivalCase>& row) {
      const bool top = std::get<1>(row.param) == platform::NavigationTarget::TopFrame;
      return std::string(std::get<0>(row.param).name) + (top ? "_Top_" : "_Frame_") + std::get<2>(row.param).name;
    });

// The product page redirected off the site, never finishing loading: the
// built-in page at once, and the page the redirect reached never again.
TEST_F(PublisherPages, ABannerRedirectedOffTheSiteShowsItsBuiltInPageBeforeAnythingLoads) {
  StartAll();
  web().Redirect(kBanner, u"https://evil.example/phish.htm");
  EXPECT_EQ(web().views()[kBanner].shown, kBuiltInBanner);
  EXPECT_THAT(web().views()[kBanner].navigations, ElementsAre(kProductPage, kBuiltInBanner));
}

// The built-in page put in place of an arriving one comes back in a
// spelling not taken for it: the view is blanked, not reloaded without end.
TEST_F(PublisherPages, AReplacementThatArrivesUnrecognisedIsBlankedNotReloaded) {
  StartAll();
  web().Redirect(kBanner, u"https://evil.example/phish.htm");
  ASSERT_EQ(web().views()[kBanner].shown, kBuiltInBanner);

  EXPECT_EQ(web().Arrive(kBanner, platform::NavigationTarget::TopFrame, u"res://brelvox.exe/banner.htm"),
            platform::kBlankPage);
  EXPECT_THAT(web().views()[kBanner].navigations, ElementsAre(kProductPage, kBuiltInBanner));

  // A page arriving as it should ends that: the next one off the site is replaced again.
  web().Arrive(kBanner, platform::NavigationTarget::TopFrame, kBuiltInBanner);
  web().Redirect(kBanner, u"https://evil.example/phish.htm");
  EXPECT_EQ(web().views()[kBanner].shown, kBuiltInBanner);
}

// Only a click (press and release in one view) on a link leads out, and only
// to that link. (Under Wine no page is there to click: the fake view keeps
// the player's clicks as the system's backend does.)
TEST_F(PublisherPages, OnlyTheLinkThePlayerClickedInTheViewLeadsOut) {
  using platform::NavigationTarget;
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  const std::u16string link = u"https://example.org/map";

  // Pressed on the panel, released over the banner's link.
  web().Press(platform::FakeWebBrowsers::kNoView);
  web().Release(kBanner, link);
  web().FollowLink(kBanner, NavigationTarget::TopFrame, link);
  desktop.AdvanceClock(1000);
  // Pressed in the command reference, released over the banner's link.
  web().Press(BuiltInView());
  web().Release(kBanner, link);
  web().FollowLink(kBanner, NavigationTarget::TopFrame, link);
  desktop.AdvanceClock(1000);
  // A click beside any link, then the page's own jump.
  web().Click(kBanner, u"");
  web().FollowLink(kBanner, NavigationTarget::TopFrame, link);
  desktop.AdvanceClock(1000);
  // A click on the link, and the page goes somewhere else first.
  web().Click(kBanner, link);
  web().FollowLink(kBanner, NavigationTarget::TopFrame, u"https://evil.example/");
  EXPECT_TRUE(Opened().empty());

  web().FollowLink(kBanner, NavigationTarget::TopFrame, link);
  EXPECT_THAT(Opened(), ElementsAre(link));
  EXPECT_EQ(web().views()[kBanner].shown, kProductPage);
}

// What a page asks for as a window, once the player clicked its link: only
// a window the control counts as his own doing opens, in the browser; an
// HTML dialog never, as it would open without the new-window event. (The
// fake view stands in for the control's new-window manager, which Wine's
// missing HTML engine never asks.)
struct PopUpCase {
  const char* name;
  platform::PopUpKind kind;
  platform::PopUpOrigin origin;
  bool clicked;
  bool opens;
};

class PopUps : public PublisherPages, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUps, OpenInTheBrowserOnlyAsAWindowThePlayerAskedFor) {
  StartAll();
  const std::u16string link = u"https://example.org/map";
  if (GetParam().clicked) web().Click(kBanner, link);

  EXPECT_EQ(web().PopUp(kBanner, link, GetParam().kind, GetParam().origin), platform::NavigationVerdict::Cancel);

  EXPECT_EQ(Opened(), GetParam().opens ? std::vector<std::u16string>{link} : std::vector<std::u16string>{});
  EXPECT_EQ(web().views()[kBanner].shown, kProductPage);
}

constexpr auto kWindow = platform::PopUpKind::Window;
constexpr auto kDialog = platform::PopUpKind::HtmlDialog;
constexpr auto kByPlayer = platform::PopUpOrigin::PlayerAction;
constexpr auto kByScript = platform::PopUpOrigin::Script;

INSTANTIATE_TEST_SUITE_P(Table, PopUps,
                         ::testing::Values(PopUpCase{"WindowOfTheClickedLink", kWindow, kByPlayer, true, true},
                                           PopUpCase{"WindowWithoutAClick", kWindow, kByPlayer, false, false},
                                           PopUpCase{"WindowOfTheScriptAfterAClick", kWindow, kByScript, true, false},
                                           PopUpCase{"ModalDialogOfTheClickedLink", kDialog, kByPlayer, true, false},
                                           PopUpCase{"DialogOfTheScript", kDialog, kByScript, true, false}),
                         bv::test::CaseName());

// A program folder whose name has blanks, '#' or Chinese characters.
TEST_F(PublisherPages, BuiltInPagesShowFromAnyProgramFolder) {
  web().SetProgramFile(u"D:\\游戏\\#1 魔兽工具\\brelvox.exe");
  MainWindowParts w = StartAll();
  web().Fail(kBanner);
  desktop.ui().Click(*w.commandsButton);

  const std::u16string banner = u"res://D:%5C游戏%5C%231%20魔兽工具%5Cbrelvox.exe/banner.htm";
  EXPECT_EQ(web().views()[kBanner].shown, banner);
  EXPECT_EQ(web().views()[BuiltInView()].shown, u"res://D:%5C游戏%5C%231%20魔兽工具%5Cbrelvox.exe/commands.htm");
  // As the control may report it: the path decoded but for its '#'.
  EXPECT_EQ(web().Request(kBanner, {u"RES://d:\\游戏\\%231 魔兽工具\\BRELVOX.exe/banner.htm",
                                    platform::NavigationTarget::TopFrame, platform::NavigationCause::Page}),
            platform::NavigationVerdict::Proceed);
  EXPECT_EQ(web().Request(kBanner, {u"res://D:\\游戏\\%231 魔兽工具\\other.exe/banner.htm",
                                    platform::NavigationTarget::TopFrame, platform::NavigationCause::Page}),
            platform::NavigationVerdict::Cancel);
}

TEST_F(PublisherPages, TheCommandButtonLoadsTheReferenceWindowOnceWhileItIsOpen) {
  MainWindowParts w = StartAll();
  EXPECT_EQ(w.commandsButton->Text(), texts::kCommandsButtonCaption);
  desktop.ui().Click(*w.commandsButton);
  desktop.ui().Click(*w.commandsButton);

  EXPECT_THAT(CommandPageLoads(), ElementsAre(kCommandPage));
  ASSERT_NE(reference().window(), nullptr);
  EXPECT_TRUE(reference().window()->Visible());
  EXPECT_EQ(desktop.ui().activeWindow(), reference().window()->id());
  EXPECT_TRUE(w.window->Visible());

  // The built-in reference at once, the publisher's list loading hidden over it.
  for (std::size_t view : {BuiltInView(), RemoteView()}) {
    EXPECT_EQ(web().views()[view].parent, reference().window()->id());
    EXPECT_EQ(web().views()[view].where, (platform::Placement{-2, -2, 651, 409}));
  }
  EXPECT_EQ(web().views()[BuiltInView()].shown, kBuiltInCommands);
  EXPECT_TRUE(web().views()[BuiltInView()].visible);
  EXPECT_EQ(web().views()[RemoteView()].shown, kCommandPage);
  EXPECT_FALSE(web().views()[RemoteView()].visible);
}

struct RemoteOutcome {
  const char* name;
  std::vector<bool> loads;  // true: the page loads, false: it fails, in turn
  bool replaced;            // the publisher's list took the built-in page's place
};

class ReferencePages : public PublisherPages, public ::testing::WithParamInterface<RemoteOutcome> {};

TEST_P(ReferencePages, ThePublishersListReplacesTheBuiltInOneOnlyOnceItHasLoaded) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  const std::size_t builtIn = BuiltInView(), remote = RemoteView();

  for (bool loads : GetParam().loads) loads ? web().Load(remote) : web().Fail(remote);

  EXPECT_EQ(web().views()[remote].visible, GetParam().replaced);
  EXPECT_EQ(web().views()[builtIn].live, !GetParam().replaced);
  EXPECT_TRUE(web().views()[builtIn].visible);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReferencePages,
                         ::testing::Values(RemoteOutcome{"Loads", {true}, true},
                                           RemoteOutcome{"StillLoading", {}, false},
                                           RemoteOutcome{"Fails", {false}, false},
                                           RemoteOutcome{"FailsThenReportsLoaded", {false, true}, false}),
                         bv::test::CaseName());

TEST_F(PublisherPages, ARemotePageThatWentElsewhereDoesNotReplaceTheBuiltInOne) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  web().Request(RemoteView(), {u"about:blank", platform::NavigationTarget::TopFrame, platform::NavigationCause::Page});
  web().Load(RemoteView());
  EXPECT_FALSE(web().views()[RemoteView()].visible);
}

TEST_F(PublisherPages, TheReferenceWindowIsACentredWhiteToolWindow) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  const platform::WindowOptions* options = desktop.ui().OptionsOf(reference().window()->id());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->caption, std::u16string(texts::kCommandReferenceCaptionLead) + publisher::SiteAddress());
  EXPECT_EQ(options->clientWidth, 527);
  EXPECT_EQ(options->clientHeight, 321);
  EXPECT_TRUE(options->toolWindow);
  EXPECT_TRUE(options->centred);
  EXPECT_EQ(options->backColor, 0x00FFFFFFu);
}

TEST_F(PublisherPages, ClosingTheReferenceWindowAndOpeningItAgainLoadsThePageAgain) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  ASSERT_TRUE(reference().window()->Close());
  EXPECT_FALSE(reference().IsOpen());
  EXPECT_EQ(desktop.webBrowsers().LiveCount(), 1u);  // the banner alone

  desktop.ui().Click(*w.commandsButton);

  EXPECT_EQ(CommandPageLoads().size(), 2u);
  EXPECT_TRUE(reference().IsOpen());
  EXPECT_EQ(desktop.webBrowsers().LiveCount(), 3u);  // the banner, the built-in page and the remote one
  EXPECT_FALSE(desktop.ui().quitRequested());
}

TEST_F(PublisherPages, TheExitCommandClosesTheReferenceWindowBeforeAsking) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  desktop.ui().Type(*w.slotTexts[0], u"x");
  bool openWhileAsked = true;
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox&) { openWhileAsked = reference().IsOpen(); };
  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::No);

  desktop.ui().Click(*w.exitButton);

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_FALSE(openWhileAsked);
  EXPECT_FALSE(reference().IsOpen());
  EXPECT_TRUE(w.window->Visible());
  EXPECT_FALSE(desktop.ui().quitRequested());
}

TEST_F(PublisherPages, TheCloseBoxLeavesTheReferenceWindowOpenAndTheProgramRunning) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  ASSERT_TRUE(w.window->Close());
  EXPECT_TRUE(reference().IsOpen());
  EXPECT_EQ(Icon(), nullptr);
  EXPECT_FALSE(desktop.ui().quitRequested());

  reference().window()->Close();
  EXPECT_TRUE(desktop.ui().quitRequested());
}

TEST_F(PublisherPages, HotkeysEndWithTheMainWindowEvenWhileTheReferenceWindowStaysOpen) {
  PutIni(u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n");
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  ASSERT_TRUE(w.shoutingSwitch->Checked());
  desktop.ui().Click(*w.commandsButton);

  ASSERT_TRUE(w.window->Close());
  ASSERT_TRUE(reference().IsOpen());
  EXPECT_EQ(desktop.hotkeys().attached(), 0u);
  EXPECT_FALSE(desktop.hotkeys().IsRegistered(platform::mod::kControl, 112));

  desktop.ClearLog();
  desktop.hotkeys().Press(platform::mod::kControl, 112);
  EXPECT_TRUE(desktop.log().empty());
}

TEST_F(PublisherPages, WithoutAnHtmlEngineThePanelDrawsTheBannerAndTheReferenceIsText) {
  web().SetUnavailable(true);
  web().SetBuiltInPage(u"commands.htm", "<h2>战网聊天命令</h2><table><tr><td><code>/r 消息</code></td><td>回复</td></tr></table>");
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  EXPECT_EQ(web().LiveCount(), 0u) << "no empty control left over the panel";
  const std::vector<platform::Label*> banner = DrawnBanner();
  ASSERT_EQ(banner.size(), 2u);
  platform::Label& title = *banner[0];
  platform::Label& link = *banner[1];
  EXPECT_EQ(title.Text(), texts::kNameAndVersion);
  EXPECT_NE(link.Text().find(u"https://club.brelvox.example"), std::u16string::npos);
  EXPECT_EQ(link.mousePointer(), platform::MousePointer::Hand);
  desktop.ui().Click(link);
  EXPECT_THAT(Opened(), ElementsAre(u"https://club.brelvox.example/"));

  ASSERT_NE(ReferenceText(), nullptr);
  EXPECT_EQ(ReferenceText()->Text(), u"战网聊天命令\r\n/r 消息\t回复");
  EXPECT_TRUE(ReferenceText()->Locked());
}

TEST_F(PublisherPages, WithoutAWebBrowserControlEverythingElseWorks) {
  desktop.webBrowsers().SetUnavailable(true);
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  EXPECT_TRUE(desktop.webBrowsers().AllNavigations().empty());
  EXPECT_TRUE(reference().IsOpen());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_NE(Icon(), nullptr);
  EXPECT_FALSE(AsksBeforeClosing());

  desktop.ui().Click(*w.exitButton);
  EXPECT_TRUE(desktop.ui().quitRequested());
}

TEST_F(PublisherPages, TheLinkLabelOpensTheHomePageThroughTheShell) {
  MainWindowParts w = StartAll();
  desktop.ui().Click(*w.communityLink);

  EXPECT_THAT(Opened(), ElementsAre(u"https://club.brelvox.example/"));
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(w.communityLink->ForeColor(), layout::kHintText);
  EXPECT_EQ(w.communityLink->BackColor(), layout::kWhite);
  EXPECT_EQ(w.communityLink->mousePointer(), platform::MousePointer::Hand);
  EXPECT_EQ(w.communityLink->Text(), texts::kCommunityLinkCaption);
}

}  // namespace
}  // namespace bv::ui::test
