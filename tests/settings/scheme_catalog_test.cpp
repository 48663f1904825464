#include "settings/scheme_catalog.h"

#include <gtest/gtest.h>

#include "settings/ini_keys.h"
#include "settings_fixture.h"

namespace bv::settings {
namespace {

using platform::WriteOutcome;

class SchemeCatalogTest : public test::SettingsFixture {
 protected:
  SchemeSettings ini_{files_, codec_};
};

// Comments, unknown keys, other sections and a section's extra lines all
// survive; the sections after the deleted one keep their lines and move down.
TEST_F(SchemeCatalogTest, DeleteMovesTheLaterSchemesDownInOneWrite) {
  PutFile(
      u"; 手写的注释\r\n[喊话]\r\nNum=4\r\nxm1=开局\r\nxm2=团战\r\nxm3=\r\nextra=保留\r\nxm4=收尾\r\n"
      u"[HH1]\r\nN1=a\r\n[HH2]\r\nN1=b\r\nN2=bb\r\n[HH3]\r\n; 第三个\r\nN1=c\r\n[hh4]\r\nN1=d\r\n"
      u"[VKCFG]\r\nS1Text=Ctrl + F1\r\n");

  EXPECT_EQ(DeleteScheme(ini_, 2, 4), WriteOutcome::Written);

  EXPECT_EQ(files_.Replacements(), 1);
  EXPECT_EQ(FileText(), Expected(u"; 手写的注释\r\n[喊话]\r\nNum=3\r\nxm1=开局\r\nxm2=喊话方案3\r\nxm3=收尾\r\nextra=保留\r\n"
                                 u"[HH1]\r\nN1=a\r\n[HH2]\r\n; 第三个\r\nN1=c\r\n[HH3]\r\nN1=d\r\n"
                                 u"[VKCFG]\r\nS1Text=Ctrl + F1\r\n"));
}

TEST_F(SchemeCatalogTest, DeleteTheLastSchemeOrOneNeverLoaded) {
  PutFile(u"[喊话]\r\nNum=3\r\nxm1=a\r\nxm2=b\r\nxm3=c\r\n[HH1]\r\nN1=1\r\n[HH3]\r\nN1=3\r\n");
  EXPECT_EQ(DeleteScheme(ini_, 3, 3), WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"[喊话]\r\nNum=2\r\nxm1=a\r\nxm2=b\r\n[HH1]\r\nN1=1\r\n"));
  EXPECT_EQ(DeleteScheme(ini_, 1, 2), WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"[喊话]\r\nNum=1\r\nxm1=b\r\n"));
}

// A stale section under the new number would hand the new scheme old texts.
TEST_F(SchemeCatalogTest, AppendCountsUpAndStartsWithoutTexts) {
  PutFile(u"[喊话]\r\nNum=1\r\nxm1=a\r\n[HH2]\r\nN1=旧的\r\n[VKCFG]\r\nS1Text=无\r\n");
  EXPECT_EQ(AppendScheme(ini_, 1, u"新的"), WriteOutcome::Written);
  EXPECT_EQ(files_.Replacements(), 1);
  EXPECT_EQ(FileText(), Expected(u"[喊话]\r\nNum=2\r\nxm1=a\r\nxm2=新的\r\n[VKCFG]\r\nS1Text=无\r\n"));
}

TEST_F(SchemeCatalogTest, RenameWritesOnlyTheName) {
  PutFile(u"[喊话]\r\nNum=2\r\nxm1=a\r\nxm2=b\r\n[HH2]\r\nN1=x\r\n");
  EXPECT_EQ(RenameScheme(ini_, 2, u"团战"), WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"[喊话]\r\nNum=2\r\nxm1=a\r\nxm2=团战\r\n[HH2]\r\nN1=x\r\n"));
}

TEST_F(SchemeCatalogTest, ARefusedWriteLeavesTheFileWhole) {
  const std::u16string before = u"[喊话]\r\nNum=3\r\nxm1=a\r\nxm2=b\r\nxm3=c\r\n[HH2]\r\nN1=x\r\n[HH3]\r\nN1=y\r\n";
  PutFile(before);
  files_.SetReadOnly(kPath, true);
  EXPECT_EQ(DeleteScheme(ini_, 1, 3), WriteOutcome::Denied);
  EXPECT_EQ(AppendScheme(ini_, 3, u"d"), WriteOutcome::Denied);
  EXPECT_EQ(FileText(), Expected(before));
}

}  // namespace
}  // namespace bv::settings
