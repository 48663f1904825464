// Files no player writes by hand, but that a script, a damaged disk or an
// editor gone wrong can leave: thousands of repeated headers, megabytes of
// blank lines. Starting on them and adding or deleting a scheme must cost
// time in proportion to the file. Each case runs on a file and on one ten
// times its size: the larger may take about ten times as long (40 allowed,
// for sanitizers and a busy machine), while work that searches the file
// again for every line it meets takes a hundred times as long or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "case_name.h"
#include "settings/ini_keys.h"
#include "settings/scheme_catalog.h"
#include "settings_fixture.h"

namespace bv::settings {
namespace {

using platform::WriteOutcome;

std::u16string Repeated(std::u16string_view unit, int times) {
  std::u16string text;
  text.reserve(unit.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// The count, names and texts a thousand schemes need, and nothing else.
std::u16string Schemes(int count) {
  std::u16string text = u"[喊话]\r\nNum=" + Decimal(count) + u"\r\n";
  for (int i = 1; i <= count; ++i) text += u"xm" + Decimal(i) + u"=方案" + Decimal(i) + u"\r\n";
  for (int i = 1; i <= count; ++i) {
    text += u"[HH" + Decimal(i) + u"]\r\n";
    for (int k = 1; k <= 8; ++k) text += u"N" + Decimal(k) + u"=冲啊/kq/上" + Decimal(i) + u"\r\n";
  }
  return text;
}

struct SizeCase {
  std::string name;
  std::function<std::u16string(int)> file;
  int small;  // the larger file is made with ten times this
};

const SizeCase kSizes[] = {
    {"BlankLines", [](int n) { return Repeated(u"\r\n", n); }, 20000},
    {"RepeatedHeaders", [](int n) { return Repeated(u"[ab]\r\nNum=1000\r\n", n); }, 1000},
    // Every removal and every lookup meets all the copies.
    {"RepeatedSchemeSections", [](int n) { return Repeated(u"[喊话]\r\nNum=1000\r\nxm1000=旧\r\n[HH1000]\r\nN1=旧\r\n", n); },
     500},
    {"ManySchemes", Schemes, 100},
};

class FileSizeTest : public test::SettingsFixture, public ::testing::WithParamInterface<SizeCase> {
 protected:
  // What the program does with the file at start, then a scheme added and
  // the first one deleted; the fastest of two runs.
  double Seconds(int n) {
    const platform::Bytes file = test::Gbk(GetParam().file(n));
    double best = 1e9;
    for (int run = 0; run < 2; ++run) {
      files_.PutFile(kPath, file);
      const auto start = std::chrono::steady_clock::now();
      StartAddAndDelete();
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  }

  void StartAddAndDelete() {
    SchemeSettings ini(files_, codec_);
    int count = 0;
    {
      auto start = ini.Batch();
      count = SchemeCount(ini.GetIniString(kSchemesSection, kSchemeCountKey, kDefaultSchemeCount));
      for (int i = 1; i <= count; ++i) ini.GetIniString(kSchemesSection, SchemeNameKey(i), DefaultSchemeName(i));
      for (int k = 1; k <= 8; ++k) ini.GetIniString(SchemeSection(1), SlotTextKey(k), u"");
    }
    ASSERT_EQ(AppendScheme(ini, count, u"新方案"), WriteOutcome::Written);
    ASSERT_EQ(DeleteScheme(ini, 1, count + 1), WriteOutcome::Written);
    EXPECT_EQ(ini.GetIniString(kSchemesSection, SchemeNameKey(count), u""), u"新方案");
  }
};

TEST_P(FileSizeTest, TenTimesTheFileTakesAboutTenTimesAsLong) {
  const int n = GetParam().small;
  const double small = Seconds(n), large = Seconds(10 * n);
  EXPECT_LT(large, 40 * std::max(small, 0.001)) << "small file " << small << " s, ten times the file " << large << " s";
}

INSTANTIATE_TEST_SUITE_P(Files, FileSizeTest, ::testing::ValuesIn(kSizes), bv::test::CaseName{});

}  // namespace
}  // namespace bv::settings
