// The "OnlyInGame" key: read as the game-only mode only when it says so,
// never written by a read, and written without touching the rest of the file.
#include <gtest/gtest.h>

#include "settings/shout_scope_setting.h"
#include "settings_fixture.h"

namespace bv::settings::test {
namespace {

class ShoutScopeSettingTest : public SettingsFixture {
 protected:
  ShoutScopeSetting setting_{files_, codec_};
};

TEST_F(ShoutScopeSettingTest, OnlyAStoredOneMeansTheGameOnlyAndReadingWritesNothing) {
  struct Case {
    const char16_t* file;  // nullptr: no file
    ShoutScope expected;
  };
  const Case cases[] = {
      {nullptr, ShoutScope::Everywhere},
      {u"[喊话]\r\nNum=5\r\n", ShoutScope::Everywhere},
      {u"[Brelvox]\r\nOnlyInGame=1\r\n", ShoutScope::GameOnly},
      {u"[Brelvox]\r\nOnlyInGame = 1 \r\n", ShoutScope::GameOnly},
      {u"[brelvox]\r\nonlyingame=1\r\n", ShoutScope::GameOnly},  // names are matched as the system does
      {u"[Brelvox]\r\nOnlyInGame=0\r\n", ShoutScope::Everywhere},
      {u"[Brelvox]\r\nOnlyInGame=\r\n", ShoutScope::Everywhere},
      {u"[Brelvox]\r\nOnlyInGame=yes\r\n", ShoutScope::Everywhere},
      {u"[Brelvox]\r\nOnlyInGame=11\r\n", ShoutScope::Everywhere},
      {u"[VKCFG]\r\nOnlyInGame=1\r\n", ShoutScope::Everywhere},
  };
  for (const Case& c : cases) {
    platform::FakeFileSystem files(u"D:\\Tools");
    if (c.file != nullptr) files.PutFile(kPath, Gbk(c.file));
    const std::optional<platform::Bytes> before = files.Contents(kPath);
    EXPECT_EQ(ShoutScopeSetting(files, codec_).Read(), c.expected) << (before ? Show(*before) : "<no file>");
    EXPECT_EQ(files.Contents(kPath), before);
  }
}

TEST_F(ShoutScopeSettingTest, WritingChangesOnlyItsOwnLine) {
  PutFile(u"; 我的设置\r\n[喊话]\r\nNum=5\r\nxm1 = 团战\r\n\r\n[VKCFG]\r\nS1Text=Ctrl + F1\r\n");
  ASSERT_EQ(setting_.Write(ShoutScope::GameOnly), platform::WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"; 我的设置\r\n[喊话]\r\nNum=5\r\nxm1 = 团战\r\n\r\n[VKCFG]\r\nS1Text=Ctrl + F1\r\n"
                                 u"[Brelvox]\r\nOnlyInGame=1\r\n"));
  EXPECT_EQ(setting_.Read(), ShoutScope::GameOnly);

  ASSERT_EQ(setting_.Write(ShoutScope::Everywhere), platform::WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"; 我的设置\r\n[喊话]\r\nNum=5\r\nxm1 = 团战\r\n\r\n[VKCFG]\r\nS1Text=Ctrl + F1\r\n"
                                 u"[Brelvox]\r\nOnlyInGame=0\r\n"));
}

TEST_F(ShoutScopeSettingTest, AReadOnlyFileIsReportedAndKept) {
  PutFile(u"[Brelvox]\r\nOnlyInGame=0\r\n");
  files_.SetReadOnly(kPath, true);
  EXPECT_NE(setting_.Write(ShoutScope::GameOnly), platform::WriteOutcome::Written);
  EXPECT_EQ(setting_.Read(), ShoutScope::Everywhere);
}

}  // namespace
}  // namespace bv::settings::test
