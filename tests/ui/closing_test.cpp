// Closes from every source while one of the window's questions is open, and
// the end of the user's session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "texts/interface_texts.h"
#include "ui/main_window_fixture.h"

namespace bv::ui::test {
namespace {

using platform::MessageBoxAnswer;

// Slot 2 on slot 1's combination: ticking the switch shows the conflict.
constexpr char16_t kConflict[] =
    u"[VKCFG]\nS1Text=Ctrl + F1\nS1KeyCode=112\nS1ModKeyCode=2\nS2Text=Ctrl + F1\nS2KeyCode=112\nS2ModKeyCode=2\n";

class Closing : public MainWindowFixture {
 protected:
  MainWindowParts StartCounting() {
    Create();
    main->Unloaded = [this] { ++unloaded; };
    main->Load();
    main->Show();
    desktop.ui().RunPosted();
    return parts();
  }
  bool AskSessionEnd() {
    bool cancel = false;
    platform::Raise(parts().window->on.QueryEndSession, cancel);
    return !cancel;
  }
  void EndSession(bool ending) { platform::Raise(parts().window->on.EndSession, ending); }
  // Each way a close reaches the window: the close box (and another
  // program's WM_CLOSE), the tray menu's exit, the end of the session.
  void CloseFromEverywhere() {
    EXPECT_FALSE(parts().window->Close());
    desktop.ui().ChooseInNextPopup(std::u16string(texts::kExitItemCaption));
    EXPECT_TRUE(desktop.tray().UserMouse(main->id(), platform::mouse_message::kRightDown));
    EXPECT_FALSE(AskSessionEnd()) << "the session's end waits for the answer";
  }
  std::u16string BlockReason() { return desktop.ui().SessionEndBlockReason(parts().window->id()); }

  // How often the shell took the window's icon away.
  std::size_t IconsRemoved() {
    const std::vector<std::string>& log = desktop.tray().log();
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const std::string& entry) {
      return entry.rfind("remove", 0) == 0 && entry.find("refused") == std::string::npos;
    }));
  }

  int unloaded = 0;
};

TEST_F(Closing, WhileTheConflictMessageIsOpenEveryCloseIsRefused) {
  PutIni(kConflict);
  MainWindowParts w = StartCounting();
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox& box) {
    EXPECT_EQ(box.owner, w.window->id());
    CloseFromEverywhere();
  };
  desktop.ui().Click(*w.shoutingSwitch);
  desktop.messageBoxes().whileShown = nullptr;

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kHotkeyConflict);
  EXPECT_EQ(w.slotHotkeys[1]->Text(), u"Ctrl + F1") << "the box's caller went on with its control";
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(unloaded, 0);
  EXPECT_FALSE(Value(u"VKCFG", u"S8Text"));

  EXPECT_TRUE(w.window->Close());
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(Value(u"VKCFG", u"S2Text"), u"Ctrl + F1");
}

TEST_F(Closing, WhileTheCloseQuestionIsOpenAnotherCloseIsIgnoredAndTheUnloadRunsOnce) {
  MainWindowParts w = StartCounting();
  desktop.ui().Type(*w.slotTexts[0], u"!");
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox&) { CloseFromEverywhere(); };
  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);

  EXPECT_TRUE(w.window->Close());
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(IconsRemoved(), 1u);
  EXPECT_FALSE(w.window->Close()) << "unloaded already";
  EXPECT_EQ(unloaded, 1);
}

// Windows may end the session without waiting for an open box: the
// combinations are stored, the controls the box's caller uses stay.
TEST_F(Closing, SessionEndingWhileABoxIsOpenStoresTheHotkeysAndLeavesTheControls) {
  PutIni(kConflict);
  MainWindowParts w = StartCounting();
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox&) { EndSession(true); };
  desktop.ui().Click(*w.shoutingSwitch);
  desktop.messageBoxes().whileShown = nullptr;

  EXPECT_EQ(Value(u"VKCFG", u"S1Text"), u"Ctrl + F1");
  EXPECT_EQ(Value(u"VKCFG", u"S8ModKeyCode"), u"0");
  EXPECT_EQ(IconsRemoved(), 1u);
  EXPECT_EQ(w.slotHotkeys[1]->Text(), u"Ctrl + F1");
  EXPECT_FALSE(w.window->Close());
  EXPECT_EQ(IconsRemoved(), 1u);
}

TEST_F(Closing, SessionEndWithUnsavedTextsAsksAndNoKeepsTheSession) {
  MainWindowParts w = StartCounting();
  desktop.ui().Type(*w.slotTexts[0], u"!");
  std::u16string reasonWhileAsked;
  desktop.messageBoxes().whileShown = [&](const platform::ShownMessageBox&) { reasonWhileAsked = BlockReason(); };
  desktop.messageBoxes().Answer(MessageBoxAnswer::No);

  EXPECT_FALSE(AskSessionEnd());
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kCloseQuestion);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].owner, w.window->id());
  EXPECT_EQ(reasonWhileAsked, texts::kUnsavedTextsReason);
  EXPECT_EQ(BlockReason(), texts::kUnsavedTextsReason) << "named while the session's end waits";

  EndSession(false);
  EXPECT_EQ(BlockReason(), u"");
  EXPECT_TRUE(w.window->Visible());
  EXPECT_EQ(Texts(), u"!|||||||");
  EXPECT_EQ(unloaded, 0);
  EXPECT_FALSE(Value(u"VKCFG", u"S1Text"));
}

struct SessionEndCase {
  std::string name;
  std::u16string typed;  // nothing: the texts are saved
  int questions;
};
void PrintTo(const SessionEndCase& c, std::ostream* os) { *os << c.name; }

class SessionEnd : public Closing, public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(SessionEnd, TheUnloadRunsStoringTheHotkeysAndRemovingTheIcon) {
  PutIni(kConflict);
  MainWindowParts w = StartCounting();
  if (!GetParam().typed.empty()) desktop.ui().Type(*w.slotTexts[0], GetParam().typed);
  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);

  EXPECT_TRUE(AskSessionEnd());
  EXPECT_EQ(BlockReason(), u"");
  EndSession(true);
  EXPECT_EQ(static_cast<int>(desktop.messageBoxes().shown().size()), GetParam().questions);
  EXPECT_EQ(Value(u"VKCFG", u"S2Text"), u"Ctrl + F1");
  EXPECT_EQ(Value(u"VKCFG", u"S8ModKeyCode"), u"0");
  EXPECT_EQ(IconsRemoved(), 1u);
  EXPECT_EQ(unloaded, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, SessionEnd,
                         ::testing::Values(SessionEndCase{"Saved", u"", 0}, SessionEndCase{"UnsavedYes", u"!", 1}),
                         bv::test::CaseName{});

}  // namespace
}  // namespace bv::ui::test
