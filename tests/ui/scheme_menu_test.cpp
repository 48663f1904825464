// The scheme list's context menu: new, rename, delete.
#include <gmock/gmock.h>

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
  MainWindow& w = Start();
  desktop.nameDialogs().Type(u"  推进 ");

  ChooseInSchemeMenu(u"新建方案");

  ASSERT_EQ(desktop.nameDialogs().shown().size(), 1u);
  EXPECT_EQ(desktop.nameDialogs().shown()[0].title, u"新建方案");
  EXPECT_EQ(desktop.nameDialogs().shown()[0].proposed, u"喊话方案4");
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
  MainWindow& w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Type(*w.slotTexts[1], u"未保存");
  desktop.nameDialogs().Type(u"进攻");
  desktop.nameDialogs().Type(u"坚守");

  ChooseInSchemeMenu(u"重命名方案");

  const auto& asked = desktop.nameDialogs().shown();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, u"重命名方案");
  EXPECT_EQ(asked[0].proposed, u"防守");
  EXPECT_EQ(asked[1].proposed, u"进攻");
  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);  // the refusal; no question about the texts
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, u"已经有一个叫「进攻」的方案了, 请换一个名称.");
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"坚守", u"收尾"));
  EXPECT_EQ(w.schemeList->Selected(), 1);
  EXPECT_EQ(Texts(), u"守家|未保存||||||");
  EXPECT_TRUE(AsksBeforeClosing());
  EXPECT_EQ(Value(u"喊话", u"xm2"), u"坚守");
}

TEST_F(SchemeMenu, DeleteAsksWithNoAsDefaultThenRenumbersTheFileOnce) {
  PutIni(kThreeSchemes);
  MainWindow& w = Start();
  desktop.ui().Select(*w.schemeList, 1);
  desktop.ui().Click(*w.saveButton);
  const int writesBefore = desktop.files().Replacements();

  desktop.messageBoxes().Answer(MessageBoxAnswer::No);
  ChooseInSchemeMenu(u"删除方案");
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守", u"收尾"));

  desktop.messageBoxes().Answer(MessageBoxAnswer::Yes);
  ChooseInSchemeMenu(u"删除方案");

  const auto& box = desktop.messageBoxes().shown().at(0);
  EXPECT_EQ(box.title, u"删除方案");
  EXPECT_EQ(box.text, u"确定要删除方案「防守」吗?");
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
  MainWindow& w = Start();
  ChooseInSchemeMenu(u"删除方案");
  EXPECT_THAT(desktop.ui().lastPopup(),
              ElementsAre(platform::ShownMenuItem{u"新建方案", true}, platform::ShownMenuItem{u"重命名方案", true},
                          platform::ShownMenuItem{u"删除方案", false}, platform::ShownMenuItem{u"复制方案", true},
                          platform::ShownMenuItem{u"粘贴为新方案", true}));
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  EXPECT_EQ(w.schemeList->ItemCount(), 1);
}

TEST_F(SchemeMenu, UnsavedTextsAreKeptWhenThePlayerSaysNo) {
  PutIni(kThreeSchemes);
  MainWindow& w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"!");
  desktop.messageBoxes().Answer(MessageBoxAnswer::No);

  ChooseInSchemeMenu(u"新建方案");

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, u"您的喊话文本还未保存, 是否放弃修改并切换方案?");
  EXPECT_TRUE(desktop.nameDialogs().shown().empty());
  EXPECT_EQ(w.schemeList->ItemCount(), 3);
  EXPECT_EQ(w.slotTexts[0]->Text(), u"!冲啊");
}

TEST_F(SchemeMenu, AFileThatCannotBeWrittenIsToldAndChangesNothing) {
  PutIni(kThreeSchemes);
  MainWindow& w = Start();
  desktop.files().SetReadOnly(kIniPath, true);

  ChooseInSchemeMenu(u"新建方案");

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
