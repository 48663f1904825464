// Shout cost on the in-memory desktop: the time a shout takes beyond its fixed
// pauses, which the fake desktop only records. It is the cost of our own code
// (split, UTF-8, the engine's steps, key plans) without any system call.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fake/fake_desktop.h"
#include "shout/shout_engine.h"
#include "shout_texts.h"
#include "stats.h"

namespace {

using bv::bench::Spread;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 400;
constexpr int kWarmUp = 20;

// Pauses the fake desktop recorded ("pause N"), in milliseconds.
unsigned RecordedPausesMs(const bv::platform::FakeDesktop& desktop) {
  unsigned total = 0;
  for (const std::string& entry : desktop.log()) {
    if (entry.rfind("pause ", 0) == 0) total += static_cast<unsigned>(std::stoul(entry.substr(6)));
  }
  return total;
}

struct Kind {
  const char* name;
  std::u16string text;
  int lines;
  std::vector<double> perLineUs;
  unsigned unexpectedPausesMs = 0;
};

// One shout on a fresh desktop; returns the cost per line in microseconds.
double TimeOneShout(Kind& kind) {
  auto desktop = std::make_unique<bv::platform::FakeDesktop>();
  bv::shout::ShoutEngine engine(*desktop, nullptr);
  Clock::time_point start = Clock::now();
  engine.Submit(kind.text);  // the fake's shout thread runs it at once
  Clock::time_point end = Clock::now();
  unsigned paused = RecordedPausesMs(*desktop);
  unsigned fixed = bv::bench::FixedPausesMs(kind.lines);
  // Pauses beyond the fixed ones (clipboard retries) would be real waiting.
  unsigned extraMs = paused > fixed ? paused - fixed : 0;
  kind.unexpectedPausesMs += extraMs;
  double us = std::chrono::duration<double, std::micro>(end - start).count() + extraMs * 1000.0;
  return us / kind.lines;
}

void PrintRow(const Kind& kind, const Spread& s, double reference) {
  std::printf("  %-9s %6zu  %9.2f  %9.2f  %9.2f  %9.2f  %9.2f   %6.2fx   %8.4f\n", kind.name, s.n, s.median, s.p10,
              s.p90, s.min, s.max, s.median / reference, s.median / 1000.0);
}

}  // namespace

int main() {
  Kind kinds[] = {{"one-line", bv::bench::OneLineText(), 1, {}, 0},
                  {"ten-line", bv::bench::TenLineText(), 10, {}, 0}};
  for (int i = 0; i < kWarmUp; ++i) {
    for (Kind& kind : kinds) TimeOneShout(kind);
  }
  for (Kind& kind : kinds) {
    kind.perLineUs.clear();
    kind.unexpectedPausesMs = 0;
  }
  // Alternating, so that a busy moment of the machine falls on both kinds.
  for (int round = 0; round < kRounds; ++round) {
    for (Kind& kind : kinds) kind.perLineUs.push_back(TimeOneShout(kind));
  }

  Spread one = bv::bench::Summarise(kinds[0].perLineUs);
  Spread ten = bv::bench::Summarise(kinds[1].perLineUs);
  std::printf("Shout cost per line on the fake desktop (pauses recorded, not slept), microseconds\n");
  std::printf("  %-9s %6s  %9s  %9s  %9s  %9s  %9s   %7s   %8s\n", "text", "shouts", "median", "p10", "p90", "min",
              "max", "/1-line", "/1 ms");
  PrintRow(kinds[0], one, one.median);
  PrintRow(kinds[1], ten, one.median);
  for (const Kind& kind : kinds) {
    if (kind.unexpectedPausesMs != 0) {
      std::printf("  note: %s shouts paused %u ms beyond their fixed pauses (counted in the cost)\n", kind.name,
                  kind.unexpectedPausesMs);
    }
  }
  bool met = one.median < 1000 && ten.median < 1000;
  std::printf("  our own code per line: %s the 1 ms budget (%.4f%% of it, ten-line)\n",
              met ? "well within" : "NOT within", ten.median / 10.0);
  bv::bench::PrintSummary("shout cost/line, fake desktop, one-line", one.median, "reference", "-");
  bv::bench::PrintSummary("shout cost/line, fake desktop, ten-line", ten.median, "reference", "-");
  return 0;
}
