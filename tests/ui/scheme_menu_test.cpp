// The scheme list's context menu: new, rename, delete.
#include <gmock/gmock.h>

#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/main_window_fixture.h"
#include "ui/scheme_names.h"

namespace bv::ui::test {
namespace {

using ::testing::ElementsAre;
using platform::MessageBoxAnswer;
namespace mb = platform::mb;

constexpr char16_t kThreeSchemes[] =
    u"; 玩家的注释\n[喊话]\nNum=3\nxm1=进攻\nxm2=防守\nxm3=收尾\n"
    u"[HH1]\nN1=冲啊\n[HH2]\nN1=守家\n[HH3]\nN1=GG\n[VKCFG]\nS1Text=无\n";

class SchemeMenu : public MainWindowFixture {};

TEST_F(SchemeMenu, NewSchemeIsAppendedSelectedAndEmpty) {
  PutIni(kThreeSchemes);
  MainWindowParts w = Start();
  desktop.nameDialogs().Type(u"  推进 ");

  ChooseInSchemeMenu(std::u16string(texts::kNewScheme));

  ASSERT_EQ(desktop.nameDialogs().shown().size(), 1u);
  EXPECT_EQ(desktop.nameDialogs().shown()[0].title, texts::kNewScheme);
  EXPECT_EQ(desktop.nameDialogs().shown()[0].proposed, settings::DefaultSchemeName(4));
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守", u"收尾", u"推进"));
  EXPECT_EQ(w.schemeList->Selected(), 3);
  EXPECT_EQ(Texts(), u"|||||||");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(Value(u"喊话", u"Num"), u"4");
  EXPECT_EQ(Value(u"喊话", u"xm4"), u"推进");
  EXPECT_EQ(Value(u"HH1", u"N1"), u"冲啊");
}

// The name is asked again, as typed, until it is acceptable.
TEST_F(SchemeMenu, RenameRefusesATakenNameAndKeepsTheSelectionAndTexts) {
  PutIni(kThreeSchemes);
  MainWindowParts w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Type(*w.slotTexts[1], u"未保存");
  desktop.nameDialogs().Type(u"进攻");
  desktop.nameDialogs().Type(u"坚守");

  ChooseInSchemeMenu(std::u16string(texts::kRenameScheme));

  const auto& asked = desktop.nameDialogs().shown();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, texts::kRenameScheme);
  EXPECT_EQ(asked[0].proposed, u"防守");
  EXPECT_EQ(asked[1].proposed, u"进攻");
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);  // the refusal; no question about the texts
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::SchemeNameTaken(u"进攻"));
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"坚守", u"收尾"));
  EXPECT_EQ(w.schemeList->Selected(), 1);
  EXPECT_EQ(Texts(), u"守家|未保存||||||");
  EXPECT_TRUE(AsksBeforeClosing());
  EXPECT_EQ(Value(u"喊话", u"xm2"), u"坚守");
}

TEST_F(SchemeMenu, DeleteAsksWithNoAsDefaultThenRenumbersTheFileOnce) {
  PutIni(kThreeSchemes);
  MainWindowParts w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Click(*w.saveButton);
  const int writesBefore = desktop.files().Replacements();

  desktop.messageBoxes().Answer(MessageBoxAnswer::No);
  ChooseInSchemeMenu(std::u16string(texts::kDeleteScheme));
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守", u"收尾"));

  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);
  ChooseInSchemeMenu(std::u16string(texts::kDeleteScheme));

  const auto& box = desktop.messageBoxes().shown().at(0);
  EXPECT_EQ(box.title, texts::kDeleteScheme);
  EXPECT_EQ(box.text, texts::DeleteSchemeQuestion(u"防守"));
  EXPECT_EQ(box.flags, mb::kYesNo | mb::kIconQuestion | mb::kDefButton2);
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"收尾"));
  EXPECT_EQ(w.schemeList->Selected(), 1);
  EXPECT_EQ(w.slotTexts[0]->Text(), u"GG");
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_EQ(IniText(), u"; 玩家的注释\n[喊话]\nNum=2\nxm1=进攻\nxm2=收尾\n"
                       u"[HH1]\nN1=冲啊\nN2=\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=\n[HH2]\nN1=GG\nN2=\nN3=\nN4=\nN5=\nN6=\nN7=\nN8=\n[VKCFG]\nS1Text=无\n");
  // The deletion itself is one write; loading the next scheme adds its empty slots in another.
  EXPECT_EQ(desktop.files().Replacements() - writesBefore, 2);
}

TEST_F(SchemeMenu, TheLastSchemeCannotBeDeleted) {
  PutIni(u"[喊话]\nNum=1\nxm1=唯一\n");
  MainWindowParts w = Start();
  ChooseInSchemeMenu(std::u16string(texts::kDeleteScheme));
  EXPECT_THAT(desktop.ui().lastPopup(),
              ElementsAre(platform::ShownMenuItem{std::u16string(texts::kNewScheme), true},
                          platform::ShownMenuItem{std::u16string(texts::kRenameScheme), true},
                          platform::ShownMenuItem{std::u16string(texts::kDeleteScheme), false},
                          platform::ShownMenuItem{std::u16string(texts::kCopyScheme), true},
                          platform::ShownMenuItem{std::u16string(texts::kPasteScheme), true}));
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_EQ(w.schemeList->ItemCount(), 1);
}

TEST_F(SchemeMenu, UnsavedTextsAreKeptWhenThePlayerSaysNo) {
  PutIni(kThreeSchemes);
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"!");
  desktop.messageBoxes().Answer(MessageBoxAnswer::No);

  ChooseInSchemeMenu(std::u16string(texts::kNewScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kSwitchSchemeQuestion);
  EXPECT_TRUE(desktop.nameDialogs().shown().empty());
  EXPECT_EQ(w.schemeList->ItemCount(), 3);
  EXPECT_EQ(w.slotTexts[0]->Text(), u"!冲啊");
}

TEST_F(SchemeMenu, AFileThatCannotBeWrittenIsToldAndChangesNothing) {
  PutIni(kThreeSchemes);
  MainWindowParts w = Start();
  desktop.files().SetReadOnly(kIniPath, true);

  ChooseInSchemeMenu(std::u16string(texts::kNewScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].flags, mb::kOk | mb::kIconError);
  EXPECT_EQ(w.schemeList->ItemCount(), 3);
  EXPECT_EQ(w.schemeList->Selected(), 0);
}

struct NameCase {
  const char16_t* typed;
  SchemeNameProblem problem;
};

TEST(SchemeNames, TrimmedNonEmptyOneLineAtMost32CharactersAndNew) {
  const std::u16string thirtyTwo(32, u'喊');
  const NameCase cases[] = {
      {u"团战", SchemeNameProblem::None},
      {u"　 \t", SchemeNameProblem::Empty},
      {u"上\n下", SchemeNameProblem::LineBreak},
      {u"进攻", SchemeNameProblem::Taken},
      {u"进攻 2", SchemeNameProblem::None},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(CheckSchemeName(TrimSchemeName(c.typed), {u"进攻", u"防守"}), c.problem);
  }
  EXPECT_EQ(CheckSchemeName(thirtyTwo, {}), SchemeNameProblem::None);
  EXPECT_EQ(CheckSchemeName(thirtyTwo + u"!", {}), SchemeNameProblem::TooLong);
  EXPECT_EQ(CheckSchemeName(u"😀" + std::u16string(31, u'a'), {}), SchemeNameProblem::None);  // characters, not units
}

}  // namespace
}  // namespace bv::ui::test

namespace bv::platform {
bool operator==(const ShownMenuItem& a, const ShownMenuItem& b) { return a.caption == b.caption && a.enabled == b.enabled; }
}  // namespace bv::platform
