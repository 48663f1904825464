// The program killed at any moment while it saves: afterwards bvset.ini is
// exactly the file of the last save that completed, or of the save that was
// under way, and not one other byte of it has changed. A child process saves
// scheme 2 over and over with real files; the test kills it, at random
// moments and at each step of a replacement, until 1000 saves have completed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/iconv_text_codec.h"
#include "platform/posix/posix_file_system.h"
#include "settings/ini_keys.h"
#include "settings/profile_document.h"
#include "settings/scheme_settings.h"

namespace bv::settings {
namespace {

using platform::Bytes;
using platform::ReplaceStep;

constexpr long kSavesWanted = 1000;
constexpr char16_t kScheme[] = u"HH2";

// Everything around the scheme that is saved must survive byte for byte:
// other schemes, hotkeys, a comment, an unknown section, a line without CR.
constexpr char16_t kStartingFile[] =
    u"; 我的喊话设置\r\n[喊话]\r\nNum=3\r\nxm1=进攻\r\nxm2=团战\r\nxm3=防守\r\n"
    u"[HH1]\r\nN1=冲啊\r\nN2=SY|GG\r\n[HH2]\r\nN1=旧的\r\nN8=末\r\n"
    u"[HH3]\r\nN1=守家\n[其他]\r\nkey = \"  quoted  \"\r\n"
    u"[VKCFG]\r\nS1Text=Ctrl + F1\r\nS1KeyCode=112\r\nS1ModKeyCode=2\r\n";

// Texts of varying length, so that a torn or mixed file cannot pass as whole.
std::u16string SlotText(long save, int slot) {
  std::u16string text = u"第" + Decimal(static_cast<int>(save)) + u"次 " + Decimal(slot) + u" ";
  text.append(static_cast<std::size_t>((save * 7 + slot * 13) % 200), save % 2 ? u'喊' : u'x');
  return text;
}

class CrashDuringSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("brelvox-crash-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Bytes bytes(std::size(kStartingFile) * 2);
    std::u16string_view text(kStartingFile);
    bytes.resize(codec_.WideToMultiByte(platform::kCodePageGbk, text, bytes.data(), bytes.size()));
    WriteFile(bytes);
    expected_.push_back(bytes);  // save 0: the file as it was
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path File() const { return folder_ / "bvset.ini"; }
  void WriteFile(const Bytes& bytes) const {
    std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
  }
  Bytes ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // The file after save n, built from save n-1 as the document model sees it.
  const Bytes& Expected(long save) {
    while (static_cast<long>(expected_.size()) <= save) {
      long n = static_cast<long>(expected_.size());
      ProfileDocument doc = ProfileDocument::Parse(expected_.back(), codec_);
      for (int k = 1; k <= 8; ++k) doc.Set(kScheme, SlotTextKey(k), SlotText(n, k));
      expected_.push_back(doc.Serialize());
    }
    return expected_[static_cast<std::size_t>(save)];
  }

  // Saves from `first` on, as the save button does, reporting each completed
  // save on `done`; with `dieAt`, the first save's replacement dies there.
  [[noreturn]] void SaveForever(long first, int done, std::optional<ReplaceStep> dieAt) {
    platform::PosixFileSystem files(folder_.u16string());
    if (dieAt) {
      files.SetReplaceObserver([dieAt](ReplaceStep step) {
        if (step == *dieAt) ::raise(SIGKILL);
      });
    }
    SchemeSettings ini(files, codec_);
    for (long n = first;; ++n) {
      auto batch = ini.Batch();
      for (int k = 1; k <= 8; ++k) ini.SetIniString(kScheme, SlotTextKey(k), SlotText(n, k));
      if (batch.Commit() != platform::WriteOutcome::Written) ::_exit(3);
      if (::write(done, &n, sizeof n) != sizeof n) ::_exit(4);
    }
  }

  // One child killed after `delay` (or dying by itself at `dieAt`); returns
  // the last save that completed, checking the file it left.
  long KillOneSaver(long lastDone, std::chrono::microseconds delay, std::optional<ReplaceStep> dieAt) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) ADD_FAILURE() << "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(lastDone + 1, pipeEnds[1], dieAt);
    }
    ::close(pipeEnds[1]);
    if (!dieAt) {
      std::this_thread::sleep_for(delay);  // the random moment of the crash
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;

    long reported = lastDone, n = 0;
    while (::read(pipeEnds[0], &n, sizeof n) == sizeof n) reported = n;
    ::close(pipeEnds[0]);

    // The save under way may have completed its rename before it could say so.
    Bytes now = ReadFile();
    if (now == Expected(reported)) return reported;
    if (now == Expected(reported + 1)) return reported + 1;
    ADD_FAILURE() << "after save " << reported << " the file is neither that save nor the next ("
                  << now.size() << " bytes)";
    WriteFile(Expected(reported));  // go on from a known file
    return reported;
  }

  std::filesystem::path folder_;
  platform::IconvTextCodec codec_;
  std::vector<Bytes> expected_;
};

TEST_F(CrashDuringSaves, AtEachStepOfAReplacement) {
  long last = 0;
  for (ReplaceStep step : {ReplaceStep::TempCreated, ReplaceStep::TempWritten, ReplaceStep::TempFlushed,
                           ReplaceStep::Renamed}) {
    long before = last;
    last = KillOneSaver(last, {}, step);
    EXPECT_EQ(last, step == ReplaceStep::Renamed ? before + 1 : before) << "step " << static_cast<int>(step);
  }
}

TEST_F(CrashDuringSaves, AtRandomMomentsOverAThousandSaves) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Kills come at a random moment within a window. On a busy disk a save's
  // flushes can take longer than the window, and then almost no kill would
  // let a save complete: the window widens while kills find no save done
  // and narrows again while saves pass several at a time.
  using std::chrono::microseconds;
  constexpr microseconds kShortestWindow{30000}, kLongestWindow{3000000};
  microseconds window = kShortestWindow;
  long last = 0;
  int kills = 0;
  while (last < kSavesWanted && !HasFailure()) {
    std::uniform_int_distribution<long> delay(0, window.count());
    long before = last;
    last = KillOneSaver(last, microseconds(delay(random)), std::nullopt);
    ++kills;
    if (last == before) window = std::min(window * 5 / 4, kLongestWindow);
    if (last > before + 3) window = std::max(window * 4 / 5, kShortestWindow);
  }
  std::printf("%ld saves, %d kills, the window at the end %lld ms\n", last, kills,
              static_cast<long long>(window.count() / 1000));
  EXPECT_GE(last, kSavesWanted);
}

}  // namespace
}  // namespace bv::settings
