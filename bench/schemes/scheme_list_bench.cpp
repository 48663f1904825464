// How the start-up's scheme list fill grows with the number of schemes, on
// real files. The file is read afresh for every name and every missing name
// is written back at once, so a fill is quadratic in the count; the largest
// count the program accepts must still start in a moment.
//
// Prints, side by side in one run, the time of a fill of 5 schemes (the
// default) and of larger counts, and their ratio.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/posix/iconv_text_codec.h"
#include "platform/posix/posix_file_system.h"
#include "settings/layout.h"
#include "settings/rw_ini.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills a list of `count` schemes as the main window does, first start
// (nothing stored: every name is written back) or second (all stored).
double FillMilliseconds(const std::filesystem::path& folder, int count, bool firstStart) {
  bv::platform::PosixFileSystem files(folder.u16string());
  bv::platform::IconvTextCodec codec;
  bv::settings::RWIni ini(files, codec);
  if (firstStart) std::filesystem::remove(folder / "bvset.ini");
  std::u16string countText = bv::settings::Decimal(count);
  auto start = Clock::now();
  int n = bv::settings::SchemeCount(ini.GetIniString(bv::settings::kSchemesSection,
                                                     bv::settings::kSchemeCountKey, countText));
  for (int i = 1; i <= n; ++i) {
    ini.GetIniString(bv::settings::kSchemesSection, bv::settings::SchemeNameKey(i),
                     bv::settings::DefaultSchemeName(i));
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "brelvox-bench";
  std::filesystem::create_directories(folder);
  std::printf("%-8s %14s %14s %12s %12s\n", "schemes", "first ms", "again ms", "first/5", "again/5");
  double base[2] = {0, 0};
  for (int count : {5, 100, 1000}) {
    double first = FillMilliseconds(folder, count, true);
    double again = FillMilliseconds(folder, count, false);
    if (count == 5) base[0] = first, base[1] = again;
    std::printf("%-8d %14.2f %14.2f %12.1f %12.1f\n", count, first, again, first / base[0], again / base[1]);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
