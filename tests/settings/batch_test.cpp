// A batch keeps bvset.ini in memory for a run of calls: the file must come
// out exactly as the same calls one by one would leave it, with one read and
// one replacement, and without losing what others wrote meanwhile.
#include <gtest/gtest.h>

#include "settings/ini_keys.h"
#include "settings/scheme_settings.h"
#include "settings_fixture.h"

namespace bv::settings {
namespace {

using platform::WriteOutcome;

class BatchTest : public test::SettingsFixture {
 protected:
  // The start-up's list fill and first scheme load, for `count` schemes.
  static void FillAndLoad(SchemeSettings& ini, int count) {
    int n = SchemeCount(ini.GetIniString(kSchemesSection, kSchemeCountKey, Decimal(count)));
    for (int i = 1; i <= n; ++i) ini.GetIniString(kSchemesSection, SchemeNameKey(i), DefaultSchemeName(i));
    for (int k = 1; k <= 8; ++k) ini.GetIniString(SchemeSection(1), SlotTextKey(k), u"");
  }

  SchemeSettings ini_{files_, codec_};
};

TEST_F(BatchTest, ManyDefaultsCostOneReadAndOneWriteAndLeaveTheSameFile) {
  const std::u16string handMade = u"; kept\r\n[喊话]\r\nxm2=团战\r\nxm4=\r\n[other]\r\nx=1\r\n";
  platform::FakeFileSystem oneByOne(u"D:\\Tools");
  oneByOne.PutFile(kPath, test::Gbk(handMade));
  SchemeSettings plain(oneByOne, codec_);
  FillAndLoad(plain, 100);

  PutFile(handMade);
  const int readsBefore = files_.Reads();
  {
    auto batch = ini_.Batch();
    FillAndLoad(ini_, 100);
    EXPECT_EQ(files_.Replacements(), 0) << "nothing reaches the disk before the batch ends";
    EXPECT_EQ(ini_.GetIniString(kSchemesSection, SchemeNameKey(100), u"?"), DefaultSchemeName(100))
        << "reads in the batch see its own writes";
  }
  EXPECT_EQ(files_.Replacements(), 1);
  EXPECT_LE(files_.Reads() - readsBefore, 2);
  EXPECT_EQ(files_.Contents(kPath), oneByOne.Contents(kPath));
}

TEST_F(BatchTest, NestedBatchesWriteOnceWhenTheOutermostEnds) {
  {
    auto outer = ini_.Batch();
    ini_.GetIniString(kSchemesSection, kSchemeCountKey, u"5");
    {
      auto inner = ini_.Batch();
      ini_.GetIniString(SchemeSection(1), SlotTextKey(1), u"");
    }
    EXPECT_EQ(files_.Replacements(), 0);
  }
  EXPECT_EQ(files_.Replacements(), 1);
  EXPECT_EQ(FileText(), Expected(u"[喊话]\r\nNum=5\r\n[HH1]\r\nN1=\r\n"));
}

TEST_F(BatchTest, CommitKeepsWhatOthersWroteMeanwhile) {
  PutFile(u"[HH1]\r\nN1=old\r\n");
  auto batch = ini_.Batch();
  EXPECT_EQ(ini_.GetIniString(SchemeSection(1), SlotTextKey(1), u""), u"old");
  SchemeSettings other(files_, codec_);  // the hotkey controls, or the user's editor
  ASSERT_EQ(other.SetIniString(u"VKCFG", u"S1KeyCode", u"112"), WriteOutcome::Written);

  EXPECT_EQ(ini_.SetIniString(SchemeSection(1), SlotTextKey(1), u"new"), WriteOutcome::Written);
  EXPECT_EQ(batch.Commit(), WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"[HH1]\r\nN1=new\r\n[VKCFG]\r\nS1KeyCode=112\r\n"));
  EXPECT_EQ(ini_.GetIniString(u"VKCFG", u"S1KeyCode", u"0"), u"112") << "after a commit the file is read again";
}

TEST_F(BatchTest, RefusedCommitIsReportedAndChangesNothing) {
  const std::u16string before = u"[HH1]\r\nN1=old\r\nN2=keep\r\n";
  PutFile(before);
  files_.SetReadOnly(kPath, true);
  auto batch = ini_.Batch();
  EXPECT_EQ(ini_.SetIniString(SchemeSection(1), SlotTextKey(1), u"new"), WriteOutcome::Written) << "accepted, not yet written";
  EXPECT_EQ(batch.Commit(), WriteOutcome::Denied);
  EXPECT_EQ(FileText(), Expected(before));
  EXPECT_EQ(ini_.GetIniString(SchemeSection(1), SlotTextKey(1), u""), u"old") << "the batch forgets what did not reach the disk";
}

TEST_F(BatchTest, UnreadableFileRefusesWritesInsteadOfRebuildingIt) {
  PutFile(u"[HH1]\r\nN1=mine\r\n");
  files_.SetLocked(kPath, true);
  auto batch = ini_.Batch();
  EXPECT_EQ(ini_.SetIniString(SchemeSection(1), SlotTextKey(2), u"x"), WriteOutcome::Failed);
  EXPECT_EQ(ini_.GetIniString(SchemeSection(1), SlotTextKey(1), u"default"), u"default");
  files_.SetLocked(kPath, false);
  EXPECT_EQ(batch.Commit(), WriteOutcome::Written);
  EXPECT_EQ(FileText(), Expected(u"[HH1]\r\nN1=mine\r\n"));
}

}  // namespace
}  // namespace bv::settings
