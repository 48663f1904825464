#include "settings/hotkey_settings.h"

#include <gmock/gmock.h>

#include "settings/scheme_settings.h"
#include "settings_fixture.h"

namespace bv::settings {
namespace {

using platform::WriteOutcome;
using ::testing::Contains;

class HotkeySettingsTest : public test::SettingsFixture {
 protected:
  HotkeySettings ini_{files_, codec_};
};

TEST_F(HotkeySettingsTest, ReadGivesValueDefaultOrEmptyAndNeverWrites) {
  ini_.SetIniFile(u"bvset.ini");
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1Text", u"无"), u"无") << "no file";
  PutFile(u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=\r\n");
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1Text", u"无"), u"Ctrl + F1");
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1KeyCode", u"0"), u"") << "present but empty";
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1ModKeyCode", u"0"), u"0") << "absent";
  EXPECT_EQ(ini_.ReadIni(u"Other", u"S1Text", u"无"), u"无") << "no section";
  EXPECT_EQ(files_.Replacements(), 0);
  EXPECT_EQ(FileText(), Expected(u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=\r\n"));
}

TEST_F(HotkeySettingsTest, LongValueReadsWhole) {
  ini_.SetIniFile(u"bvset.ini");
  std::u16string text(300, u'键');
  ASSERT_EQ(ini_.WriteIni(u"VKCFG", u"S1Text", text), WriteOutcome::Written);
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1Text", u"无"), text);
}

TEST_F(HotkeySettingsTest, BeforeAnyFileIsSetReadsGiveDefaultsAndWritesFail) {
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1Text", u"无"), u"无");
  EXPECT_EQ(ini_.WriteIni(u"VKCFG", u"S1Text", u"无"), WriteOutcome::Failed);
  EXPECT_TRUE(files_.Files().empty());
}

TEST_F(HotkeySettingsTest, PathHasOneSeparatorAndReachesTheSameFileAsTheMainWindow) {
  SchemeSettings main(files_, codec_);
  for (std::u16string folder : {u"D:\\Tools", u"C:\\"}) {
    files_.SetProgramFolder(folder);
    ini_.SetIniFile(u"bvset.ini");
    ASSERT_EQ(ini_.WriteIni(u"VKCFG", u"S1KeyCode", u"112"), WriteOutcome::Written);
    EXPECT_THAT(files_.Files(), Contains(folder == u"C:\\" ? u"C:\\bvset.ini" : u"D:\\Tools\\bvset.ini"));
    EXPECT_EQ(main.GetIniString(u"VKCFG", u"S1KeyCode", u"0"), u"112") << "in " << test::Show(test::Gbk(folder));
  }
}

TEST_F(HotkeySettingsTest, LastSetFileDecidesForEveryLaterWrite) {
  ini_.SetIniFile(u"a.ini");
  ini_.SetIniFile(u"b.ini");
  ASSERT_EQ(ini_.WriteIni(u"VKCFG", u"S1Text", u"无"), WriteOutcome::Written);
  EXPECT_FALSE(files_.Contents(u"D:\\Tools\\a.ini"));
  EXPECT_TRUE(files_.Contents(u"D:\\Tools\\b.ini"));
}

TEST_F(HotkeySettingsTest, WriteReportsReadOnlyFile) {
  PutFile(u"[VKCFG]\r\nS1Text=无\r\n");
  files_.SetReadOnly(kPath, true);
  ini_.SetIniFile(u"bvset.ini");
  EXPECT_EQ(ini_.WriteIni(u"VKCFG", u"S1Text", u"Ctrl + F1"), WriteOutcome::Denied);
  EXPECT_EQ(ini_.ReadIni(u"VKCFG", u"S1Text", u""), u"无");
}

}  // namespace
}  // namespace bv::settings
