// The banner, the command reference window and the link label.
#include <gmock/gmock.h>

#include "case_name.h"
#include "ui/tray_fixture.h"

namespace bv::ui::test {
namespace {

using ::testing::ElementsAre;

constexpr char16_t kProductPage[] = u"https://www.brelvox.example/software/brelvox.htm";
constexpr char16_t kCommandPage[] = u"https://www.brelvox.example/soft/tarnwick/";
constexpr char16_t kBuiltInBanner[] = u"res://C:\\Brelvox\\brelvox.exe/banner.htm";
constexpr char16_t kBuiltInCommands[] = u"res://C:\\Brelvox\\brelvox.exe/commands.htm";

class WebPanes : public TrayFixture {
 protected:
  std::vector<std::u16string> CommandPageLoads() {
    std::vector<std::u16string> loads;
    for (const auto& n : desktop.webBrowsers().AllNavigations()) {
      if (n.find(kCommandPage) != std::u16string::npos) loads.push_back(n);
    }
    return loads;
  }
  CommandReferenceWindow& reference() { return companions->commandReference(); }
  platform::FakeWebBrowsers& web() { return desktop.webBrowsers(); }
  // The banner is the first control; the reference window's built-in page
  // and the publisher's list the two made last.
  static constexpr std::size_t kBanner = 0;
  std::size_t BuiltInView() { return web().views().size() - 2; }
  std::size_t RemoteView() { return web().views().size() - 1; }
  std::vector<std::u16string> Opened() {
    std::vector<std::u16string> opened;
    for (const auto& started : desktop.shell().started()) opened.push_back(started.argument);
    return opened;
  }
};

TEST_F(WebPanes, TheBannerInItsPanelNavigatesOnceToTheProductPage) {
  MainWindow& w = StartAll();

  ASSERT_EQ(desktop.webBrowsers().views().size(), 1u);
  const platform::FakeWebView& banner = desktop.webBrowsers().views()[0];
  EXPECT_EQ(banner.parent, w.bannerPanel->id());
  EXPECT_EQ(banner.where, (platform::Placement{-30, -30, 7515, 1865}));
  EXPECT_THAT(banner.navigations, ElementsAre(std::u16string(u"Navigate2 ") + kProductPage));
  EXPECT_EQ(banner.shown, kProductPage);
}

// The built-in page where the product page fails; where that fails too the
// engine shows no page at all, and the panel draws the banner.
TEST_F(WebPanes, TheBannerFallsBackToItsBuiltInPageThenToDrawingItself) {
  StartAll();
  web().Load(kBanner);
  web().Fail(kBanner);
  EXPECT_EQ(web().views()[kBanner].shown, kBuiltInBanner);
  EXPECT_EQ(companions->banner().drawnTitle(), nullptr);

  web().Fail(kBanner);
  web().Fail(kBanner);

  EXPECT_THAT(web().views()[kBanner].navigations,
              ElementsAre(std::u16string(u"Navigate2 ") + kProductPage, std::u16string(u"Navigate2 ") + kBuiltInBanner));
  EXPECT_FALSE(web().views()[kBanner].visible);
  ASSERT_NE(companions->banner().drawnTitle(), nullptr);
  EXPECT_EQ(companions->banner().drawnTitle()->Text(), u"Brelvox v1.0");
}

TEST_F(WebPanes, AReferenceWindowWhoseBuiltInPageFailsShowsItAsText) {
  web().SetBuiltInPage(u"commands.htm", "<p>/r 消息</p>");
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  const std::size_t builtIn = BuiltInView(), remote = RemoteView();

  web().Fail(builtIn);
  web().Fail(remote);

  ASSERT_NE(reference().plainText(), nullptr);
  EXPECT_EQ(reference().plainText()->Text(), u"/r 消息");
  EXPECT_FALSE(web().views()[builtIn].visible);
  EXPECT_FALSE(web().views()[remote].visible);
}

// What the pages ask for once shown: the player's links to other sites open
// in the browser, nothing else leaves the view or gets in.
TEST_F(WebPanes, LinksToOtherSitesOpenInTheBrowserAndPopUpsNowhere) {
  using platform::NavigationCause;
  using platform::NavigationTarget;
  using platform::NavigationVerdict;
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  struct Step {
    std::size_t view;
    platform::NavigationRequest request;
    NavigationVerdict verdict;
  };
  const Step steps[] = {
      {kBanner, {u"https://club.brelvox.example", NavigationTarget::TopFrame, NavigationCause::Page}, NavigationVerdict::Cancel},
      {kBanner, {u"https://www.brelvox.example/download.htm", NavigationTarget::TopFrame, NavigationCause::Page},
       NavigationVerdict::Proceed},
      {BuiltInView(), {u"https://example.org/dota", NavigationTarget::NewWindow, NavigationCause::Player},
       NavigationVerdict::Cancel},
      {BuiltInView(), {u"https://example.org/ad", NavigationTarget::NewWindow, NavigationCause::Page},
       NavigationVerdict::Cancel},
      {RemoteView(), {u"http://example.org/", NavigationTarget::TopFrame, NavigationCause::Page},
       NavigationVerdict::Cancel},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(web().Request(step.view, step.request), step.verdict) << std::string(step.request.address.begin(), step.request.address.end());
  }

  EXPECT_THAT(Opened(), ElementsAre(u"https://club.brelvox.example", u"https://example.org/dota"));
  EXPECT_EQ(web().views()[kBanner].shown, u"https://www.brelvox.example/download.htm");
  EXPECT_EQ(web().views()[RemoteView()].shown, kCommandPage);
}

TEST_F(WebPanes, TheCommandButtonLoadsTheReferenceWindowOnceWhileItIsOpen) {
  MainWindow& w = StartAll();
  EXPECT_EQ(w.commandsButton->Text(), u"查看各地图常用命令大全");
  desktop.ui().Click(*w.commandsButton);
  desktop.ui().Click(*w.commandsButton);

  EXPECT_THAT(CommandPageLoads(), ElementsAre(std::u16string(u"Navigate ") + kCommandPage));
  ASSERT_NE(reference().window(), nullptr);
  EXPECT_TRUE(reference().window()->Visible());
  EXPECT_EQ(desktop.ui().activeWindow(), reference().window()->id());
  EXPECT_TRUE(w.window->Visible());

  // The built-in reference at once, the publisher's list loading hidden over it.
  for (std::size_t view : {BuiltInView(), RemoteView()}) {
    EXPECT_EQ(web().views()[view].parent, reference().window()->id());
    EXPECT_EQ(web().views()[view].where, (platform::Placement{-30, -30, 9765, 6135}));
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

class ReferencePages : public WebPanes, public ::testing::WithParamInterface<RemoteOutcome> {};

TEST_P(ReferencePages, ThePublishersListReplacesTheBuiltInOneOnlyOnceItHasLoaded) {
  MainWindow& w = StartAll();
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

TEST_F(WebPanes, ARemotePageThatWentElsewhereDoesNotReplaceTheBuiltInOne) {
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);
  web().Request(RemoteView(), {u"about:blank", platform::NavigationTarget::TopFrame, platform::NavigationCause::Page});
  web().Load(RemoteView());
  EXPECT_FALSE(web().views()[RemoteView()].visible);
}

TEST_F(WebPanes, TheReferenceWindowIsACentredWhiteToolWindow) {
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  const platform::WindowOptions* options = desktop.ui().OptionsOf(reference().window()->id());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->caption, u"魔兽争霸/各类RPG地图 - 常用命令大全 Welcome to https://www.brelvox.example");
  EXPECT_EQ(options->clientWidth, 7905);
  EXPECT_EQ(options->clientHeight, 4815);
  EXPECT_TRUE(options->toolWindow);
  EXPECT_TRUE(options->centred);
  EXPECT_EQ(options->backColor, 0x00FFFFFFu);
}

TEST_F(WebPanes, ClosingTheReferenceWindowAndOpeningItAgainLoadsThePageAgain) {
  MainWindow& w = StartAll();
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

TEST_F(WebPanes, TheExitCommandClosesTheReferenceWindowBeforeAsking) {
  MainWindow& w = StartAll();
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

TEST_F(WebPanes, TheCloseBoxLeavesTheReferenceWindowOpenAndTheProgramRunning) {
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  ASSERT_TRUE(w.window->Close());
  EXPECT_TRUE(reference().IsOpen());
  EXPECT_EQ(Icon(), nullptr);
  EXPECT_FALSE(desktop.ui().quitRequested());

  reference().window()->Close();
  EXPECT_TRUE(desktop.ui().quitRequested());
}

TEST_F(WebPanes, HotkeysEndWithTheMainWindowEvenWhileTheReferenceWindowStaysOpen) {
  PutIni(u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\n");
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.shoutingSwitch);
  ASSERT_EQ(w.shoutingSwitch->Value(), 1);
  desktop.ui().Click(*w.commandsButton);

  ASSERT_TRUE(w.window->Close());
  ASSERT_TRUE(reference().IsOpen());
  EXPECT_EQ(desktop.hotkeys().liveWindows(), 0u);

  desktop.ClearLog();
  desktop.hotkeys().Press(platform::mod::kControl, 112);
  EXPECT_TRUE(desktop.log().empty());
}

TEST_F(WebPanes, WithoutAnHtmlEngineThePanelDrawsTheBannerAndTheReferenceIsText) {
  web().SetUnavailable(true);
  web().SetBuiltInPage(u"commands.htm", "<h2>战网聊天命令</h2><table><tr><td><code>/r 消息</code></td><td>回复</td></tr></table>");
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  EXPECT_EQ(web().LiveCount(), 0u) << "no empty control left over the panel";
  ProductBanner& banner = companions->banner();
  ASSERT_NE(banner.drawnTitle(), nullptr);
  ASSERT_NE(banner.drawnLink(), nullptr);
  EXPECT_EQ(banner.drawnTitle()->Text(), u"Brelvox v1.0");
  EXPECT_NE(banner.drawnLink()->Text().find(u"https://club.brelvox.example"), std::u16string::npos);
  EXPECT_EQ(banner.drawnLink()->mousePointer(), platform::MousePointer::Hand);
  desktop.ui().Click(*banner.drawnLink());
  EXPECT_THAT(Opened(), ElementsAre(u"https://club.brelvox.example"));

  ASSERT_NE(reference().plainText(), nullptr);
  EXPECT_EQ(reference().plainText()->Text(), u"战网聊天命令\r\n/r 消息\t回复");
  EXPECT_TRUE(reference().plainText()->Locked());
}

TEST_F(WebPanes, WithoutAWebBrowserControlEverythingElseWorks) {
  desktop.webBrowsers().SetUnavailable(true);
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.commandsButton);

  EXPECT_TRUE(desktop.webBrowsers().AllNavigations().empty());
  EXPECT_TRUE(reference().IsOpen());
  EXPECT_TRUE(w.steps().skipped().empty());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_NE(Icon(), nullptr);
  EXPECT_TRUE(w.Saved());

  desktop.ui().Click(*w.exitButton);
  EXPECT_TRUE(desktop.ui().quitRequested());
}

TEST_F(WebPanes, TheLinkLabelOpensTheHomePageThroughExplorer) {
  MainWindow& w = StartAll();
  desktop.ui().Click(*w.communityLink);

  ASSERT_EQ(desktop.shell().started().size(), 1u);
  const platform::StartedProgram& started = desktop.shell().started()[0];
  EXPECT_EQ(started.program, u"Explorer");
  EXPECT_EQ(started.argument, u"https://club.brelvox.example");
  EXPECT_EQ(started.show, platform::ShowCommand::MinimizedWithFocus);
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(w.communityLink->ForeColor(), 0x00AE7C13u);
  EXPECT_EQ(w.communityLink->BackColor(), 0x00FFFFFFu);
  EXPECT_EQ(w.communityLink->mousePointer(), platform::MousePointer::Hand);
  EXPECT_NE(w.communityLink->Text().find(u"有朋自远方来不亦乐乎!"), std::u16string::npos);
  EXPECT_NE(w.communityLink->Text().find(u"欢迎加入"), std::u16string::npos);
}

}  // namespace
}  // namespace bv::ui::test
