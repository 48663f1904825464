// How the start-up's scheme list fill grows with the number of schemes, on
// real files. Value by value, the file is read afresh for every name and
// every missing name is written back at once, so a fill is quadratic in the
// count; the program fills the list in one batch (one read, one write). The
// largest count the program accepts must still start in a moment.
//
// Prints, side by side in one run, the time of a fill of 5 schemes (the
// default) and of larger counts, value by value and batched, and the ratios.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/posix/iconv_text_codec.h"
#include "platform/posix/posix_file_system.h"
#include "settings/ini_keys.h"
#include "settings/scheme_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills a list of `count` schemes as the main window does, first start
// (nothing stored: every name is written back) or second (all stored).
double FillMilliseconds(const std::filesystem::path& folder, int count, bool firstStart, bool batched) {
  bv::platform::PosixFileSystem files(folder.u16string());
  bv::platform::IconvTextCodec codec;
  bv::settings::SchemeSettings ini(files, codec);
  if (firstStart) std::filesystem::remove(folder / "bvset.ini");
  std::u16string countText = bv::settings::Decimal(count);
  auto start = Clock::now();
  auto fill = [&] {
    int n = bv::settings::SchemeCount(
        ini.GetIniString(bv::settings::kSchemesSection, bv::settings::kSchemeCountKey, countText));
    for (int i = 1; i <= n; ++i) {
      ini.GetIniString(bv::settings::kSchemesSection, bv::settings::SchemeNameKey(i),
                       bv::settings::DefaultSchemeName(i));
    }
  };
  if (batched) {
    auto batch = ini.Batch();
    fill();
  } else {
    fill();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "brelvox-bench";
  std::filesystem::create_directories(folder);
  std::printf("Scheme list fill on real files, ms (first start: nothing stored; again: all stored)\n");
  std::printf("%-8s %12s %12s %12s %12s %12s %12s\n", "schemes", "value first", "value again", "batch first",
              "batch again", "first ratio", "again ratio");
  for (int count : {5, 100, 1000}) {
    double valueFirst = FillMilliseconds(folder, count, true, false);
    double valueAgain = FillMilliseconds(folder, count, false, false);
    double batchFirst = FillMilliseconds(folder, count, true, true);
    double batchAgain = FillMilliseconds(folder, count, false, true);
    std::printf("%-8d %12.2f %12.2f %12.2f %12.2f %11.1fx %11.1fx\n", count, valueFirst, valueAgain, batchFirst,
                batchAgain, valueFirst / batchFirst, valueAgain / batchAgain);
  }
  std::printf("ratio: value by value / batched (how much the batch saves)\n");
  std::filesystem::remove_all(folder);
  return 0;
}
