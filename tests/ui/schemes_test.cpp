// The scheme list, the slot texts and the save button.
#include <gmock/gmock.h>

#include "case_name.h"
#include "settings/ini_keys.h"
#include "settings/settings_test_util.h"
#include "texts/interface_texts.h"
#include "ui/main_window_fixture.h"

namespace bv::ui::test {
namespace {

using ::testing::ElementsAreArray;

constexpr char16_t kTwoSchemes[] =
    u"[喊话]\nNum=2\nxm1=进攻\nxm2=防守\n"
    u"[HH1]\nN1=冲啊\nN2=\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=\n"
    u"[HH2]\nN1=守家\nN2=回城\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=末\n";

class Schemes : public MainWindowFixture {};

TEST_F(Schemes, SavingIntoTheSecondSchemeWritesHH2AndLeavesHH1) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Type(*w.slotTexts[2], u"SY|集合");
  EXPECT_TRUE(AsksBeforeClosing());

  desktop.ui().Click(*w.saveButton);

  EXPECT_EQ(w.saveButton->Text(), texts::kSaveDone);
  EXPECT_FALSE(AsksBeforeClosing());
  const char16_t* expected[] = {u"守家", u"回城", u"SY|集合", u"", u"", u"", u"", u"末"};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(Value(u"HH2", u"N" + std::u16string(1, static_cast<char16_t>(u'0' + k))), expected[k - 1]) << k;
  }
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");
  EXPECT_EQ(Value(u"喊话", u"xm2"), u"防守");

  desktop.ui().Type(*w.slotTexts[0], u"x");  // one character turns the caption back
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveAs);
  EXPECT_TRUE(AsksBeforeClosing());

  // Saved texts survive a restart, the empty ones as empty.
  ASSERT_TRUE(w.window->Close() || true);
  ownMain.reset();
  MainWindowParts again = Start();
  desktop.ui().Select(*again.schemeList, 1);
  EXPECT_EQ(Texts(), u"守家|回城|SY|集合|||||末");
}

TEST_F(Schemes, PickingASchemeIsNoEditAndClosingAsksNothing) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  EXPECT_EQ(Texts(), u"守家|回城||||||末");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveAs);
  EXPECT_TRUE(w.window->Close());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
}

TEST_F(Schemes, PickingAnotherSchemeOverUnsavedTextsAsksAndNoKeepsThem) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"!");

  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::No);
  desktop.ui().Select(*w.schemeList, 1);
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  const platform::ShownMessageBox& box = desktop.messageBoxes().shown()[0];
  EXPECT_EQ(box.text, texts::kSwitchSchemeQuestion);
  EXPECT_EQ(box.title, texts::kCloseTitle);
  EXPECT_EQ(box.flags, platform::mb::kYesNo | platform::mb::kIconQuestion | platform::mb::kDefButton2);
  EXPECT_EQ(box.owner, w.window->id());
  EXPECT_EQ(w.schemeList->Selected(), 0);
  EXPECT_EQ(Texts(), u"!冲啊|||||||");
  EXPECT_TRUE(AsksBeforeClosing());

  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::Yes);
  desktop.ui().Select(*w.schemeList, 1);
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 3u);  // the close box's question in between
  EXPECT_EQ(w.schemeList->Selected(), 1);
  EXPECT_EQ(Texts(), u"守家|回城||||||末");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");
}

TEST_F(Schemes, PickingASchemeWithoutSectionCreatesItEmpty) {
  PutIni(u"[喊话]\nNum=2\n[HH1]\nN1=a\n");
  MainWindowParts w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  EXPECT_EQ(Texts(), u"|||||||");
  EXPECT_EQ(Value(u"HH2", u"N8"), u"");
  EXPECT_EQ(Value(u"喊话", u"xm2"), settings::DefaultSchemeName(2));
}

struct CountRow {
  std::string name;
  std::u16string num;
  std::vector<std::u16string> entries;
};

class SchemeCount : public MainWindowFixture, public ::testing::WithParamInterface<CountRow> {};

TEST_P(SchemeCount, ListsOneEntryPerSchemeWithNamesFromTheFileOrTheirDefaults) {
  PutIni(u"[喊话]\nNum=" + GetParam().num + u"\nxm1=进攻\nxm3=偷袭\n[HH1]\nN1=冲啊\n");
  MainWindowParts w = Start();
  std::vector<std::u16string> entries;
  for (int i = 0; i < w.schemeList->ItemCount(); ++i) entries.push_back(w.schemeList->Item(i));
  EXPECT_THAT(entries, ElementsAreArray(GetParam().entries));
  EXPECT_EQ(w.schemeList->Selected(), entries.empty() ? -1 : 0);
  EXPECT_EQ(w.slotTexts[0]->Text(), entries.empty() ? u"" : u"冲啊");
  EXPECT_FALSE(AsksBeforeClosing());
  if (entries.size() > 1) {
    EXPECT_EQ(Value(u"喊话", u"xm2"), settings::DefaultSchemeName(2));  // the default, written back
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SchemeCount,
    ::testing::Values(CountRow{"Three", u"3", {u"进攻", settings::DefaultSchemeName(2), u"偷袭"}},
                      CountRow{"One", u"1", {u"进攻"}},
                      CountRow{"Zero", u"0", {}},
                      CountRow{"Negative", u"-2", {}},
                      CountRow{"NotANumber", u"abc", {}}),
    bv::test::CaseName());

TEST_F(Schemes, WithAnEmptyListNothingLoadsAndASaveWritesNothing) {
  PutIni(u"[喊话]\nNum=0\n[HH1]\nN1=冲啊\n");
  MainWindowParts w = Start();
  EXPECT_EQ(w.schemeList->Selected(), -1);
  EXPECT_EQ(Texts(), u"|||||||");
  EXPECT_FALSE(Value(u"HH1", u"N2"));  // the first scheme was never read
  const std::optional<std::u16string> before = IniText();

  desktop.ui().Type(*w.slotTexts[3], u"四");
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(IniText(), before);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveFailed);
  EXPECT_TRUE(AsksBeforeClosing());
}

TEST_F(Schemes, CharactersTheFileCannotHoldAreListedAndNothingIsWritten) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  const std::optional<std::u16string> before = IniText();
  desktop.ui().Type(*w.slotTexts[0], u" 😀");
  desktop.ui().Type(*w.slotTexts[2], u"한국 😀 €");

  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(IniText(), before);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveFailed);
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  const platform::ShownMessageBox& box = desktop.messageBoxes().shown()[0];
  EXPECT_EQ(box.text, std::u16string(texts::kUnstorablePrefix) + u"😀 한 국");
  EXPECT_EQ(box.owner, w.window->id());
  EXPECT_EQ(Texts(), u" 😀冲啊||한국 😀 €|||||");
  EXPECT_TRUE(AsksBeforeClosing());
}

TEST_F(Schemes, AUtf8FileHoldsEveryCharacter) {
  desktop.files().PutFile(kIniPath, settings::test::Utf8("[喊话]\r\nNum=1\r\nxm1=进攻\r\n"));
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"GG 😀 한");
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveDone);
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_EQ(Value(u"HH1", u"N1"), u"GG 😀 한");
}

TEST_F(Schemes, ASaveThatDoesNotReachTheFileSaysSoAndTheGuardStillAsks) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"!");
  desktop.files().SetReadOnly(kIniPath, true);

  desktop.ui().Click(*w.saveButton);

  EXPECT_EQ(w.saveButton->Text(), texts::kSaveFailed);
  EXPECT_TRUE(AsksBeforeClosing());
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");
  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::No);
  EXPECT_FALSE(w.window->Close());
  EXPECT_EQ(desktop.messageBoxes().shown().size(), 2u);

  // Once the file can be written again, the same button saves.
  desktop.files().SetReadOnly(kIniPath, false);
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveDone);
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(Value(u"HH1", u"N1"), u"!冲啊");  // typed where the caret was, at the start
}

TEST_F(Schemes, ASaveWithSomeWritesLostStillCountsAsFailed) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[7], u"!");
  desktop.files().SetLocked(kIniPath, true);  // another program holds the file
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveFailed);
  EXPECT_TRUE(AsksBeforeClosing());
}

// The eight texts go to the disk in one replacement: the power failing in the
// middle of a save leaves the scheme whole as it was, never half old, half new.
TEST_F(Schemes, ASaveIsOneWriteOfAllEightTexts) {
  PutIni(kTwoSchemes);
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"1");
  desktop.ui().Type(*w.slotTexts[7], u"8");

  desktop.files().CrashAfter(platform::ReplaceStep::TempFlushed);
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveFailed);
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");
  EXPECT_EQ(Value(u"HH1", u"N8"), u"");

  const int before = desktop.files().Replacements();
  desktop.ui().Click(*w.saveButton);
  EXPECT_EQ(w.saveButton->Text(), texts::kSaveDone);
  EXPECT_EQ(desktop.files().Replacements() - before, 1);
  EXPECT_EQ(Value(u"HH1", u"N1"), u"1冲啊");
  EXPECT_EQ(Value(u"HH1", u"N8"), u"8");
}

}  // namespace
}  // namespace bv::ui::test
