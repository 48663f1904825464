#include "platform/win32/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace bv::platform::win32 {
namespace {

constexpr std::size_t kLimit = 1024;

class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
    std::wstring name = std::wstring(temp) + L"bv-files-" + std::to_wstring(::GetCurrentProcessId()) + L".ini";
    path_ = std::u16string(name.begin(), name.end());
  }
  void TearDown() override {
    ::SetFileAttributesW(Wide().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(Wide().c_str());
  }
  std::wstring Wide() const { return std::wstring(path_.begin(), path_.end()); }
  bool TempExists() const {
    std::u16string temp = Win32FileSystem::TempPath(path_);
    return ::GetFileAttributesW(std::wstring(temp.begin(), temp.end()).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  Bytes Read() {
    Bytes bytes;
    EXPECT_EQ(files_.ReadWholeFile(path_, bytes, kLimit), ReadOutcome::Read);
    return bytes;
  }

  Win32FileSystem files_;
  std::u16string path_;
  const Bytes old_ = {'o', 'l', 'd'};
  const Bytes new_ = {'n', 'e', 'w', '!'};
};

TEST_F(Win32FileSystemTest, ProgramFolderIsTheExecutablesFolder) {
  std::u16string folder = files_.ProgramFolder();
  ASSERT_FALSE(folder.empty());
  wchar_t exe[MAX_PATH];
  ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::u16string expected(exe, exe + std::wstring(exe).rfind(L'\\'));
  EXPECT_EQ(folder, expected);
}

// Nothing of a file above the limit is held; one at the limit is read whole.
TEST_F(Win32FileSystemTest, FileAboveTheLimitIsNotRead) {
  ASSERT_EQ(files_.ReplaceWholeFile(path_, Bytes(kLimit + 1, 'x')), WriteOutcome::Written);
  Bytes bytes{'o'};
  EXPECT_EQ(files_.ReadWholeFile(path_, bytes, kLimit), ReadOutcome::TooLarge);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(files_.ReplaceWholeFile(path_, Bytes(kLimit, 'x')), WriteOutcome::Written);
  EXPECT_EQ(Read(), Bytes(kLimit, 'x'));
}

TEST_F(Win32FileSystemTest, FileHoldsOldContentsUntilTheRename) {
  Bytes bytes;
  EXPECT_EQ(files_.ReadWholeFile(path_, bytes, kLimit), ReadOutcome::Missing);
  ASSERT_EQ(files_.ReplaceWholeFile(path_, old_), WriteOutcome::Written);
  std::vector<ReplaceStep> seen;
  files_.SetReplaceObserver([&](ReplaceStep step) {
    seen.push_back(step);
    EXPECT_EQ(Read(), step == ReplaceStep::Renamed ? new_ : old_);
  });
  ASSERT_EQ(files_.ReplaceWholeFile(path_, new_), WriteOutcome::Written);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_FALSE(TempExists());
}

TEST_F(Win32FileSystemTest, ReadOnlyFileIsNotReplaced) {
  ASSERT_EQ(files_.ReplaceWholeFile(path_, old_), WriteOutcome::Written);
  ASSERT_TRUE(::SetFileAttributesW(Wide().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(files_.ReplaceWholeFile(path_, new_), WriteOutcome::Denied);
  EXPECT_EQ(Read(), old_);
  EXPECT_FALSE(TempExists());
}

// As an antivirus scanner does just after the file changed.
TEST_F(Win32FileSystemTest, FileHeldOpenForAMomentIsReplacedOnceLetGo) {
  ASSERT_EQ(files_.ReplaceWholeFile(path_, old_), WriteOutcome::Written);
  HANDLE held = ::CreateFileW(Wide().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread scanner;
  files_.SetReplaceObserver([&](ReplaceStep step) {
    if (step != ReplaceStep::TempFlushed) return;
    scanner = std::thread([held] {
      ::Sleep(150);
      ::CloseHandle(held);
    });
  });
  EXPECT_EQ(files_.ReplaceWholeFile(path_, new_), WriteOutcome::Written);
  if (scanner.joinable()) scanner.join();
  EXPECT_EQ(Read(), new_);
  EXPECT_FALSE(TempExists());
}

TEST_F(Win32FileSystemTest, HiddenFileStaysHidden) {
  ASSERT_EQ(files_.ReplaceWholeFile(path_, old_), WriteOutcome::Written);
  ASSERT_TRUE(::SetFileAttributesW(Wide().c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(files_.ReplaceWholeFile(path_, new_), WriteOutcome::Written);
  EXPECT_EQ(Read(), new_);
  EXPECT_NE(::GetFileAttributesW(Wide().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(Win32FileSystemTest, MissingFolderFails) {
  EXPECT_NE(files_.ReplaceWholeFile(path_ + u"-none\\x.ini", new_), WriteOutcome::Written);
}

}  // namespace
}  // namespace bv::platform::win32
