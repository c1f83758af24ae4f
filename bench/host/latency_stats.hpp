/*
 * Keeps per-call durations as microsecond doubles. Every query sorts a fresh copy, so add stays
 * cheap and the summaries are computed only when they are printed. merge joins collections filled
 * on separate threads once those threads are done. Nothing here locks.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvel::bench {

using Clock = std::chrono::steady_clock;

// Per-call latencies in microseconds, summarised the way the figures are reported.
class LatencyStats {
 public:
  void add(Clock::duration elapsed) {
    samples_.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
  }
  void merge(const LatencyStats& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
  }

  [[nodiscard]] double percentile(double fraction) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest-rank index with no interpolation: floor(fraction × (n − 1)). With 5000 samples the
    // median is index 2499 and p99 is index 4949. With a single sample, both return that sample.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
  }
  [[nodiscard]] double median() const { return percentile(0.5); }
  [[nodiscard]] double p99() const { return percentile(0.99); }
  [[nodiscard]] std::size_t count() const { return samples_.size(); }

 private:
  std::vector<double> samples_;
};

inline void print_figure(const std::string& name, double value, const char* unit) {
  std::printf("  %-58s %12.2f %s\n", name.c_str(), value, unit);
}

}  // namespace quorvel::bench
