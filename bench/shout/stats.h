#pragma once
// Median and spread of a set of timings, the way every shout figure is shown.

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bv::bench {

struct Spread {
  double median = 0, p10 = 0, p90 = 0, min = 0, max = 0;
  std::size_t n = 0;
};

inline double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  double at = q * static_cast<double>(sorted.size() - 1);
  auto lo = static_cast<std::size_t>(at);
  std::size_t hi = std::min(lo + 1, sorted.size() - 1);
  double frac = at - static_cast<double>(lo);
  return sorted[lo] * (1 - frac) + sorted[hi] * frac;
}

inline Spread Summarise(std::vector<double> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.n = values.size();
  s.median = Quantile(values, 0.5);
  s.p10 = Quantile(values, 0.1);
  s.p90 = Quantile(values, 0.9);
  s.min = values.front();
  s.max = values.back();
  return s;
}

// A line of the summary that bench/run-shout gathers into its closing table.
inline void PrintSummary(const char* figure, double valueUs, const char* goal, const char* verdict) {
  if (valueUs >= 1000) {
    std::printf("SUMMARY|%s|%.2f ms|%s|%s\n", figure, valueUs / 1000, goal, verdict);
  } else {
    std::printf("SUMMARY|%s|%.1f us|%s|%s\n", figure, valueUs, goal, verdict);
  }
}

}  // namespace bv::bench
