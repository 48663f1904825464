#include "settings/scheme_settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "settings/ini_keys.h"
#include "settings/hotkey_settings.h"
#include "settings_fixture.h"
#include "texts/interface_texts.h"

namespace bv::settings {
namespace {

using platform::ReplaceStep;
using platform::WriteOutcome;
using test::Gbk;

class SchemeSettingsTest : public test::SettingsFixture {
 protected:
  SchemeSettings ini_{files_, codec_};
};

TEST_F(SchemeSettingsTest, FirstRunLeavesTheExampleFile) {
  HotkeySettings hotkeys(files_, codec_);
  // Start-up: the scheme list, then scheme 1 selected; each hotkey control
  // loads its combination.
  int count = SchemeCount(ini_.GetIniString(kSchemesSection, kSchemeCountKey, kDefaultSchemeCount));
  for (int i = 1; i <= count; ++i) ini_.GetIniString(kSchemesSection, SchemeNameKey(i), DefaultSchemeName(i));
  for (int k = 1; k <= 8; ++k) ini_.GetIniString(SchemeSection(1), SlotTextKey(k), u"");
  for (int s = 1; s <= 8; ++s) {
    hotkeys.SetIniFile(kIniFileName);
    for (const char16_t* part : {u"Text", u"KeyCode", u"ModKeyCode"}) {
      hotkeys.ReadIni(kHotkeySection, u"S" + Decimal(s) + part, part == std::u16string(u"Text") ? texts::kNoKey : u"0");
    }
  }
  // The user saves two texts into scheme 1 and gives slot 1 Ctrl+F1; exit.
  const std::u16string texts[8] = {u"大家好/kq/祝大家好运", u"SY|GG"};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(ini_.SetIniString(SchemeSection(1), SlotTextKey(k), texts[k - 1]), WriteOutcome::Written);
  }
  for (int s = 1; s <= 8; ++s) {
    bool assigned = s == 1;
    EXPECT_EQ(hotkeys.WriteIni(kHotkeySection, u"S" + Decimal(s) + u"Text", assigned ? u"Ctrl + F1" : texts::kNoKey),
              WriteOutcome::Written);
    hotkeys.WriteIni(kHotkeySection, u"S" + Decimal(s) + u"KeyCode", assigned ? u"112" : u"0");
    hotkeys.WriteIni(kHotkeySection, u"S" + Decimal(s) + u"ModKeyCode", assigned ? u"2" : u"0");
  }
  // Scheme 2 renamed by hand.
  ini_.SetIniString(kSchemesSection, u"xm2", u"团战");

  std::u16string expected =
      u"[喊话]\r\nNum=5\r\nxm1=喊话方案1\r\nxm2=团战\r\nxm3=喊话方案3\r\nxm4=喊话方案4\r\nxm5=喊话方案5\r\n"
      u"[HH1]\r\nN1=大家好/kq/祝大家好运\r\nN2=SY|GG\r\nN3=\r\nN4=\r\nN5=\r\nN6=\r\nN7=\r\nN8=\r\n"
      u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=112\r\nS1ModKeyCode=2\r\n";
  for (int s = 2; s <= 8; ++s) {
    std::u16string n = Decimal(s);
    expected += u"S" + n + u"Text=无\r\nS" + n + u"KeyCode=0\r\nS" + n + u"ModKeyCode=0\r\n";
  }
  EXPECT_EQ(FileText(), Expected(expected));
  EXPECT_EQ(files_.Files().size(), 1u) << "no temporary file is left behind";
}

// At a drive's root too, one separator: the same path the hotkeys' file
// takes, so that the fake's files are the system's.
TEST_F(SchemeSettingsTest, PathIsProgramFolderAndFileName) {
  EXPECT_EQ(ini_.IniPath(), u"D:\\Tools\\bvset.ini");
  files_.SetProgramFolder(u"C:\\");
  EXPECT_EQ(ini_.IniPath(), u"C:\\bvset.ini");
}

struct DefaultCase {
  std::string name;
  std::u16string before;  // file text; "-" for no file
  std::u16string after;
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }


class SchemeSettingsDefaultTest : public SchemeSettingsTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(SchemeSettingsDefaultTest, MissingOrEmptyValueGivesDefaultAndStoresIt) {
  const DefaultCase& c = GetParam();
  if (c.before != u"-") PutFile(c.before);
  EXPECT_EQ(ini_.GetIniString(u"喊话", u"xm3", u"喊话方案3"), u"喊话方案3");
  EXPECT_EQ(FileText(), Expected(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchemeSettingsDefaultTest,
    ::testing::Values(DefaultCase{"NoFile", u"-", u"[喊话]\r\nxm3=喊话方案3\r\n"},
                      DefaultCase{"NoSection", u"[HH1]\r\nN1=x\r\n", u"[HH1]\r\nN1=x\r\n[喊话]\r\nxm3=喊话方案3\r\n"},
                      DefaultCase{"NoKey", u"[喊话]\r\nxm1=a\r\n[HH1]\r\n", u"[喊话]\r\nxm1=a\r\nxm3=喊话方案3\r\n[HH1]\r\n"},
                      DefaultCase{"EmptyValue", u"[喊话]\r\nxm3=\r\nxm4=d\r\n", u"[喊话]\r\nxm3=喊话方案3\r\nxm4=d\r\n"},
                      DefaultCase{"BlankValue", u"[喊话]\r\nxm3=  \r\n", u"[喊话]\r\nxm3=喊话方案3\r\n"},
                      DefaultCase{"QuotedEmptyValue", u"[喊话]\r\nxm3=\"\"\r\n", u"[喊话]\r\nxm3=喊话方案3\r\n"}),
    bv::test::CaseName{});

TEST_F(SchemeSettingsTest, StoredValueIsReturnedAndNeverRewritten) {
  PutFile(u"[喊话]\r\nNum = 3\r\nxm2=团战\r\n");
  EXPECT_EQ(ini_.GetIniString(u"喊话", u"Num", u"5"), u"3");
  EXPECT_EQ(ini_.GetIniString(u"喊话", u"XM2", u"喊话方案2"), u"团战");
  EXPECT_EQ(files_.Replacements(), 0);
}

struct TextCase {
  std::string name;
  std::u16string saved;
  std::u16string read;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }


class SchemeSettingsTextTest : public SchemeSettingsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SchemeSettingsTextTest, SavedTextReadsBack) {
  const TextCase& c = GetParam();
  ASSERT_EQ(ini_.SetIniString(u"HH1", u"N1", c.saved), WriteOutcome::Written);
  ASSERT_EQ(ini_.SetIniString(u"HH1", u"N2", u"next"), WriteOutcome::Written);
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N1", u""), c.read);
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N2", u""), u"next") << "the text must not spill into other entries";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchemeSettingsTextTest,
    ::testing::Values(TextCase{"Ascii200", std::u16string(200, u'a'), std::u16string(200, u'a')},
                      TextCase{"Chinese1000", std::u16string(1000, u'喊'), std::u16string(1000, u'喊')},
                      TextCase{"SurroundingBlanks", u"  我们走 ", u"  我们走 "},
                      TextCase{"SurroundingQuotes", u"\"GG\"", u"\"GG\""},
                      TextCase{"SingleQuoteAtStart", u"'ok", u"'ok"},
                      TextCase{"LineBreaks", u"a\r\n[HH1]\nN2=x", u"a  [HH1] N2=x"},
                      TextCase{"OutsideCodePage", u"GG \U0001F600 한", u"GG ? ?"},
                      TextCase{"EuroSign", u"€5", u"€5"}),
    bv::test::CaseName{});

TEST_F(SchemeSettingsTest, ReadOnlyFileReadsButRefusesWrites) {
  PutFile(u"[HH1]\r\nN1=old\r\n");
  files_.SetReadOnly(kPath, true);
  const std::string before = FileText();
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N1", u""), u"old");
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N2", u"dflt"), u"dflt");
  EXPECT_EQ(ini_.SetIniString(u"HH1", u"N1", u"new"), WriteOutcome::Denied);
  EXPECT_EQ(ini_.SetIniString(u"HH1", u"N1", u"old"), WriteOutcome::Written) << "the disk already holds it";
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(files_.Files().size(), 1u);
}

TEST_F(SchemeSettingsTest, ReadOnlyFolderGivesDefaultsAndCreatesNothing) {
  files_.AddFolder(u"D:\\Tools", /*writable=*/false);
  EXPECT_EQ(ini_.GetIniString(u"喊话", u"Num", u"5"), u"5");
  EXPECT_EQ(ini_.SetIniString(u"HH1", u"N1", u"x"), WriteOutcome::Denied);
  EXPECT_TRUE(files_.Files().empty());
}

TEST_F(SchemeSettingsTest, UnreadableFileIsNotOverwritten) {
  PutFile(u"[HH1]\r\nN1=keep\r\n");
  files_.SetLocked(kPath, true);
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N1", u"dflt"), u"dflt");
  EXPECT_EQ(ini_.SetIniString(u"HH1", u"N2", u"x"), WriteOutcome::Failed);
  files_.SetLocked(kPath, false);
  EXPECT_EQ(FileText(), Expected(u"[HH1]\r\nN1=keep\r\n"));
}

class SchemeSettingsCrashTest : public SchemeSettingsTest, public ::testing::WithParamInterface<ReplaceStep> {};

TEST_P(SchemeSettingsCrashTest, CrashBeforeRenameLeavesOldFileAndNextSaveWorks) {
  PutFile(u"[HH1]\r\nN1=old\r\n");
  files_.CrashAfter(GetParam());
  ini_.SetIniString(u"HH1", u"N1", u"new");
  // The next start.
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N1", u""), u"old");
  EXPECT_EQ(ini_.SetIniString(u"HH1", u"N1", u"again"), WriteOutcome::Written);
  EXPECT_EQ(ini_.GetIniString(u"HH1", u"N1", u""), u"again");
  EXPECT_EQ(files_.Files().size(), 1u) << "the stale temporary file is used up";
}

std::string StepName(const ::testing::TestParamInfo<ReplaceStep>& step) {
  switch (step.param) {
    case ReplaceStep::TempCreated: return "TempCreated";
    case ReplaceStep::TempWritten: return "TempWritten";
    case ReplaceStep::TempFlushed: return "TempFlushed";
    case ReplaceStep::Renamed: break;
  }
  return "Renamed";
}

INSTANTIATE_TEST_SUITE_P(Steps, SchemeSettingsCrashTest,
                         ::testing::Values(ReplaceStep::TempCreated, ReplaceStep::TempWritten,
                                           ReplaceStep::TempFlushed),
                         StepName);

TEST_F(SchemeSettingsTest, FileInUtf8OrUtf16StaysInItsEncoding) {
  const platform::Bytes utf8 = test::Concat({0xEF, 0xBB, 0xBF}, test::Utf8("[喊话]\r\nxm1=团战\r\n"));
  files_.PutFile(kPath, utf8);
  EXPECT_EQ(ini_.GetIniString(u"喊话", u"xm1", u"x"), u"团战");
  ini_.SetIniString(u"喊话", u"xm2", u"喊话");
  EXPECT_EQ(*files_.Contents(kPath), test::Concat(utf8, test::Utf8("xm2=喊话\r\n")));

  const platform::Bytes utf16 = test::Concat({0xFF, 0xFE}, test::Utf16Le(u"[喊话]\r\nxm1=团战\r\n"));
  files_.PutFile(kPath, utf16);
  EXPECT_EQ(ini_.GetIniString(u"喊话", u"xm1", u"x"), u"团战");
  ini_.SetIniString(u"喊话", u"xm2", u"\U0001F600");
  EXPECT_EQ(*files_.Contents(kPath), test::Concat(utf16, test::Utf16Le(u"xm2=\U0001F600\r\n")));
}

}  // namespace
}  // namespace bv::settings
