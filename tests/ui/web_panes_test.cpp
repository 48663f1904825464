// The banner, the command reference window and the link label.
#include <gmock/gmock.h>

#include "ui/tray_fixture.h"

namespace bv::ui::test {
namespace {

using ::testing::ElementsAre;

constexpr char16_t kProductPage[] = u"https://www.brelvox.example/software/brelvox.htm";
constexpr char16_t kCommandPage[] = u"https://www.brelvox.example/soft/tarnwick/";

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
};

TEST_F(WebPanes, TheBannerInItsPanelNavigatesOnceToTheProductPage) {
  MainWindow& w = StartAll();

  ASSERT_EQ(desktop.webBrowsers().views().size(), 1u);
  const platform::FakeWebView& banner = desktop.webBrowsers().views()[0];
  EXPECT_EQ(banner.parent, w.bannerPanel->id());
  EXPECT_EQ(banner.where, (platform::Placement{-30, -30, 7515, 1865}));
  EXPECT_THAT(banner.navigations, ElementsAre(std::u16string(u"Navigate2 ") + kProductPage));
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

  const platform::FakeWebView& page = desktop.webBrowsers().views().back();
  EXPECT_EQ(page.parent, reference().window()->id());
  EXPECT_EQ(page.where, (platform::Placement{-30, -30, 9765, 6135}));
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
  EXPECT_EQ(desktop.webBrowsers().LiveCount(), 2u);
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
