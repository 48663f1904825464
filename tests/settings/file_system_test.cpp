// The real file system of the native build, and the fake's naming rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fake/fake_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "platform/portable/utf16.h"
#include "read_only_folder.h"

namespace bv::platform {
namespace {

constexpr std::size_t kLimit = 1024;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bv-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    files_ = std::make_unique<PosixFileSystem>(Utf8ToUtf16(folder_));
  }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0755);
    std::string command = "rm -rf '" + folder_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::u16string Path() const { return files_->ProgramFolder() + u"\\bvset.ini"; }
  Bytes Read() {
    Bytes bytes;
    EXPECT_EQ(files_->ReadWholeFile(Path(), bytes, kLimit), ReadOutcome::Read);
    return bytes;
  }
  bool TempExists() const { return ::access((folder_ + "/bvset.ini.tmp").c_str(), F_OK) == 0; }

  std::string folder_;
  std::unique_ptr<PosixFileSystem> files_;
  const Bytes old_ = {'o', 'l', 'd'};
  const Bytes new_ = {'n', 'e', 'w', '!'};
};

TEST_F(PosixFileSystemTest, ReplacesAndReadsWholeFiles) {
  Bytes bytes;
  EXPECT_EQ(files_->ReadWholeFile(Path(), bytes, kLimit), ReadOutcome::Missing);
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), old_), WriteOutcome::Written);
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), new_), WriteOutcome::Written);
  EXPECT_EQ(Read(), new_);
  EXPECT_FALSE(TempExists());
}

// Nothing of a file above the limit is held; one at the limit is read whole.
TEST_F(PosixFileSystemTest, FileAboveTheLimitIsNotRead) {
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), Bytes(kLimit + 1, 'x')), WriteOutcome::Written);
  Bytes bytes{'o'};
  EXPECT_EQ(files_->ReadWholeFile(Path(), bytes, kLimit), ReadOutcome::TooLarge);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), Bytes(kLimit, 'x')), WriteOutcome::Written);
  EXPECT_EQ(Read(), Bytes(kLimit, 'x'));
}

TEST_F(PosixFileSystemTest, FileHoldsOldContentsUntilTheRename) {
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), old_), WriteOutcome::Written);
  std::vector<ReplaceStep> seen;
  files_->SetReplaceObserver([&](ReplaceStep step) {
    seen.push_back(step);
    EXPECT_EQ(Read(), step == ReplaceStep::Renamed ? new_ : old_);
  });
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), new_), WriteOutcome::Written);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PosixFileSystemTest, CrashBeforeRenameLeavesTheOldFile) {
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), old_), WriteOutcome::Written);
  files_->SetReplaceObserver([](ReplaceStep step) {
    if (step == ReplaceStep::TempFlushed) std::_Exit(3);
  });
  EXPECT_EXIT(files_->ReplaceWholeFile(Path(), new_), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(Read(), old_);
  EXPECT_TRUE(TempExists());
  files_->SetReplaceObserver(nullptr);
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), new_), WriteOutcome::Written);
  EXPECT_EQ(Read(), new_);
  EXPECT_FALSE(TempExists());
}

TEST_F(PosixFileSystemTest, ReadOnlyFileIsNotReplaced) {
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), old_), WriteOutcome::Written);
  ASSERT_EQ(::chmod((folder_ + "/bvset.ini").c_str(), 0444), 0);
  EXPECT_EQ(files_->ReplaceWholeFile(Path(), new_), WriteOutcome::Denied);
  EXPECT_EQ(Read(), old_);
  EXPECT_FALSE(TempExists());
}

TEST_F(PosixFileSystemTest, ReadOnlyFolderRefusesNewFiles) {
  ASSERT_EQ(files_->ReplaceWholeFile(Path(), old_), WriteOutcome::Written);
  test::ReadOnlyFolder readOnly(folder_);
  if (!readOnly) GTEST_SKIP() << readOnly.why();
  EXPECT_EQ(files_->ReplaceWholeFile(Path(), new_), WriteOutcome::Denied);
  EXPECT_EQ(Read(), old_);
  EXPECT_FALSE(TempExists());
}

TEST_F(PosixFileSystemTest, MissingFolderFails) {
  EXPECT_EQ(files_->ReplaceWholeFile(files_->ProgramFolder() + u"\\none\\bvset.ini", new_), WriteOutcome::Failed);
}

TEST(FakeFileSystemTest, NamesFilesAsTheSystemDoes) {
  FakeFileSystem files(u"C:\\");
  ASSERT_EQ(files.ReplaceWholeFile(u"C:\\\\bvset.ini", {'x'}), WriteOutcome::Written);
  EXPECT_TRUE(files.Contents(u"c:/BVSET.INI"));
  Bytes bytes;
  EXPECT_EQ(files.ReadWholeFile(u"C:\\bvset.ini", bytes, kLimit), ReadOutcome::Read);
  EXPECT_EQ(files.ReplaceWholeFile(u"C:\\none\\bvset.ini", {'x'}), WriteOutcome::Failed);
}

TEST(FakeFileSystemTest, CrashLeavesTheTemporaryFileBeside) {
  FakeFileSystem files;
  files.PutFile(u"D:\\Tools\\a.ini", {'o'});
  files.CrashAfter(ReplaceStep::TempWritten);
  files.ReplaceWholeFile(u"D:\\Tools\\a.ini", {'n', 'n'});
  EXPECT_EQ(*files.Contents(u"D:\\Tools\\a.ini"), Bytes{'o'});
  EXPECT_EQ(*files.Contents(u"D:\\Tools\\a.ini.tmp"), Bytes{'n'});
}

}  // namespace
}  // namespace bv::platform
