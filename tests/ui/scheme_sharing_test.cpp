// A scheme passed on as text: "复制方案" and "粘贴为新方案" in the scheme
// list's menu, and the reading of such text as chat programs pass it on.
#include <gmock/gmock.h>

#include "case_name.h"
#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/main_window_fixture.h"
#include "ui/scheme_names.h"
#include "ui/shared_scheme_text.h"

namespace bv::ui::test {
namespace {

using ::testing::ElementsAre;

constexpr char16_t kSharingSchemes[] =
    u"[喊话]\nNum=2\nxm1=进攻\nxm2=防守\n[HH1]\nN1=冲啊\n[HH2]\nN1=守家\n";

class SchemeSharing : public MainWindowFixture {
 protected:
  // The clipboard's text as another program reads it; nullopt without one.
  std::optional<std::u16string> ClipboardText() {
    auto found = desktop.ClipboardFormats().find(platform::kCfUnicodeText);
    if (found == desktop.ClipboardFormats().end()) return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i + 1 < found->second.size(); i += 2) {
      text += static_cast<char16_t>(found->second[i] | (found->second[i + 1] << 8));
    }
    if (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
  }
  std::vector<std::u16string> BoxTexts() {
    std::vector<std::u16string> texts;
    for (const auto& box : parts().slotTexts) texts.push_back(box->Text());
    return texts;
  }
};

// Every text comes back exactly, through the clipboard and the file.
struct RoundTripCase {
  std::string name;
  std::array<std::u16string, kSlots> texts;
};

class SchemeRoundTrip : public SchemeSharing, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SchemeRoundTrip, CopyThenPasteGivesTheSameTextsUnderAFreeName) {
  PutIni(kSharingSchemes);
  MainWindowParts w = Start();
  for (int k = 0; k < kSlots; ++k) w.slotTexts[k]->SetText(GetParam().texts[k]);
  desktop.ui().Click(*w.saveButton);

  ChooseInSchemeMenu(std::u16string(texts::kCopyScheme));
  ChooseInSchemeMenu(std::u16string(texts::kPasteScheme));

  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守", u"进攻 (2)"));
  EXPECT_EQ(w.schemeList->Selected(), 2);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>(GetParam().texts.begin(), GetParam().texts.end()));
  EXPECT_FALSE(AsksBeforeClosing());
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  for (int k = 1; k <= kSlots; ++k) {
    EXPECT_EQ(Value(u"HH3", settings::SlotTextKey(k)), GetParam().texts[k - 1]) << "slot " << k;
  }
  EXPECT_EQ(Value(u"喊话", u"xm3"), u"进攻 (2)");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SchemeRoundTrip,
    ::testing::Values(
        RoundTripCase{"CommandsAndChannels",
                      {u"/kq/", u"SY|GG, 打得好", u"集合/kq/先拆塔/kq/注意回城", u"MY|守家", u"SY|", u"-ar",
                       u"/kq//kq/", u"gg"}},
        RoundTripCase{"BlanksAndEmptySlots",
                      {u"  前后有空格  ", u"", u"\t制表符\t", u"全角　空格　", u" ", u"", u"末尾空格 ", u""}},
        RoundTripCase{"BracketsAndDigitsInside",
                      {u"「开头", u"结尾」", u"」「", u"1「假的」", u"Brelvox 方案: 假的", u"「」", u"：冒号", u"9"}}),
    bv::test::CaseName());

TEST_F(SchemeSharing, TheCopyIsPlainTextThatReadsWellInAChat) {
  PutIni(kSharingSchemes);
  MainWindowParts w = Start();
  w.slotTexts[2]->SetText(u"SY|GG");  // not saved: what the boxes hold is copied

  ChooseInSchemeMenu(std::u16string(texts::kCopyScheme));

  // Byte for byte: the form other players' copies read and the guide shows.
  EXPECT_EQ(ClipboardText(), u"Brelvox 方案: 进攻\r\n1「冲啊」\r\n2「」\r\n3「SY|GG」\r\n4「」\r\n5「」\r\n6「」\r\n"
                             u"7「」\r\n8「」\r\n");
  EXPECT_FALSE(desktop.TransportMarked()) << "the player's copy may go to the clipboard history";
  EXPECT_THAT(desktop.log(), ::testing::Contains("put text"));
}

// What chat programs do to pasted lines, and what players add around them.
struct ReadCase {
  std::string name;
  std::u16string text;
};

class SharedSchemeReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SharedSchemeReading, FindsTheSameScheme) {
  std::optional<SharedScheme> scheme = ReadSharedScheme(GetParam().text);
  ASSERT_TRUE(scheme);
  EXPECT_EQ(scheme->name, u"打 BOSS");
  EXPECT_EQ(scheme->texts[0], u" 集合 ");
  EXPECT_EQ(scheme->texts[1], u"");
  EXPECT_EQ(scheme->texts[7], u"SY|GG");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SharedSchemeReading,
    ::testing::Values(
        ReadCase{"AsCopied", u"Brelvox 方案: 打 BOSS\r\n1「 集合 」\r\n2「」\r\n3「」\r\n4「」\r\n5「」\r\n6「」\r\n"
                             u"7「」\r\n8「SY|GG」\r\n"},
        ReadCase{"LineFeedsAndNoLastLineEnd",
                 u"Brelvox 方案: 打 BOSS\n1「 集合 」\n2「」\n3「」\n4「」\n5「」\n6「」\n7「」\n8「SY|GG」"},
        ReadCase{"SenderLineBlankLinesAndBlanksAroundLines",
                 u"张三 21:03:11\n\n  Brelvox 方案：打 BOSS  \n\n 1「 集合 」 \n2 「」\n\n3「」\n4「」\n5「」\n6「」\n"
                 u"7「」\n8「SY|GG」\t\n"},
        ReadCase{"TextAfterIt",
                 u"Brelvox 方案: 打 BOSS\r1「 集合 」\r2「」\r3「」\r4「」\r5「」\r6「」\r7「」\r8「SY|GG」\r好用!\r"}),
    bv::test::CaseName());

// Text that is not a scheme is refused with one message, and nothing
// changes: not the list, not the boxes, not a byte of the file.
class MalformedPaste : public SchemeSharing, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(MalformedPaste, IsRefusedOnceAndChangesNothing) {
  PutIni(kSharingSchemes);
  MainWindowParts w = Start();
  const std::optional<std::u16string> fileBefore = IniText();
  desktop.PutTextOnClipboard(GetParam().text);

  ChooseInSchemeMenu(std::u16string(texts::kPasteScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kNotASharedScheme);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].title, texts::kPasteScheme);
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守"));
  EXPECT_EQ(w.schemeList->Selected(), 0);
  EXPECT_EQ(IniText(), fileBefore);
}

std::u16string EightLines(std::u16string_view header) {
  std::u16string text(header);
  for (int k = 1; k <= 8; ++k) text += u"\n" + std::u16string(1, static_cast<char16_t>(u'0' + k)) + u"「x」";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPaste,
    ::testing::Values(ReadCase{"Empty", u""}, ReadCase{"PlainChat", u"今晚开黑吗?"},
                      ReadCase{"HeaderOnly", u"Brelvox 方案: 空"},
                      ReadCase{"SevenLines", u"Brelvox 方案: 少\n1「」\n2「」\n3「」\n4「」\n5「」\n6「」\n7「」"},
                      ReadCase{"OutOfOrder", u"Brelvox 方案: 乱\n1「」\n3「」\n2「」\n4「」\n5「」\n6「」\n7「」\n8「」"},
                      ReadCase{"NoClosingBracket", u"Brelvox 方案: 缺\n1「\n2「」\n3「」\n4「」\n5「」\n6「」\n7「」\n8「」"},
                      ReadCase{"NoHeader", EightLines(u"方案: 无头")},
                      ReadCase{"EmptyName", EightLines(u"Brelvox 方案:  ")},
                      ReadCase{"NameTooLong", EightLines(u"Brelvox 方案: " + std::u16string(33, u'长'))},
                      ReadCase{"TooLarge", EightLines(u"Brelvox 方案: 大") + std::u16string(300000, u' ')}),
    bv::test::CaseName());

TEST_F(SchemeSharing, AClipboardWithoutTextIsNoScheme) {
  PutIni(kSharingSchemes);
  Start();
  desktop.PutOnClipboard(2, {1, 2, 3});  // a picture

  ChooseInSchemeMenu(std::u16string(texts::kPasteScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kNotASharedScheme);
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守"));
}

TEST_F(SchemeSharing, AHeldClipboardIsToldAndChangesNothing) {
  PutIni(kSharingSchemes);
  Start();
  desktop.PutTextOnClipboard(EightLines(u"Brelvox 方案: 新"));
  desktop.OtherProgramOpensClipboard();

  ChooseInSchemeMenu(std::u16string(texts::kPasteScheme));
  ChooseInSchemeMenu(std::u16string(texts::kCopyScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 2u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kClipboardUnavailable);
  EXPECT_EQ(desktop.messageBoxes().shown()[1].text, texts::kClipboardUnavailable);
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守"));
}

// Like a new scheme: typing not saved is asked about, and No keeps it.
TEST_F(SchemeSharing, APasteOverUnsavedTextsAsksFirst) {
  PutIni(kSharingSchemes);
  MainWindowParts w = Start();
  desktop.ui().Type(*w.slotTexts[0], u"!");
  desktop.PutTextOnClipboard(EightLines(u"Brelvox 方案: 新"));
  desktop.messageBoxes().Answer(platform::MessageBoxAnswer::No);

  ChooseInSchemeMenu(std::u16string(texts::kPasteScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, texts::kSwitchSchemeQuestion);
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守"));
  EXPECT_EQ(w.slotTexts[0]->Text(), u"!冲啊");
}

TEST_F(SchemeSharing, ASchemeTheFileCannotHoldIsRefused) {
  PutIni(kSharingSchemes);
  Start();
  desktop.PutTextOnClipboard(u"Brelvox 方案: 表情\n1「😀」\n2「」\n3「」\n4「」\n5「」\n6「」\n7「」\n8「」");

  ChooseInSchemeMenu(std::u16string(texts::kPasteScheme));

  ASSERT_EQ(desktop.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().shown()[0].text, std::u16string(texts::kUnstorablePrefix) + u"😀");
  EXPECT_THAT(SchemeEntries(), ElementsAre(u"进攻", u"防守"));
}

// The limit holds: at 1000 schemes the paste is greyed.
TEST_F(SchemeSharing, NoPasteBeyondTheSchemesLimit) {
  PutIni(u"[喊话]\nNum=1000\n");
  Start();
  ChooseInSchemeMenu(u"");
  const std::vector<platform::ShownMenuItem>& menu = desktop.ui().lastPopup();
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[4].caption, texts::kPasteScheme);
  EXPECT_FALSE(menu[4].enabled);
  EXPECT_TRUE(menu[3].enabled);
}

struct FreeNameCase {
  std::string name;
  std::u16string wanted;
  std::vector<std::u16string> taken;
  std::u16string given;
};

class FreeName : public ::testing::TestWithParam<FreeNameCase> {};

TEST_P(FreeName, IsTheNameOrTheFirstFreeNumberedOne) {
  EXPECT_EQ(FreeSchemeName(GetParam().wanted, GetParam().taken), GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeName,
    ::testing::Values(FreeNameCase{"Free", u"团战", {u"推进"}, u"团战"},
                      FreeNameCase{"Taken", u"团战", {u"团战"}, u"团战 (2)"},
                      FreeNameCase{"TwoTaken", u"团战", {u"团战", u"团战 (2)"}, u"团战 (3)"},
                      FreeNameCase{"CutToFit", std::u16string(32, u'长'), {std::u16string(32, u'长')},
                                   std::u16string(28, u'长') + u" (2)"},
                      FreeNameCase{"CutLeavesNoBlankOrHalfPair", u"1234567890123456789012345678 😀x",
                                   {u"1234567890123456789012345678 😀x"}, u"1234567890123456789012345678 (2)"}),
    bv::test::CaseName());

}  // namespace
}  // namespace bv::ui::test
