#include <cstdio>

#include "bench/host/host_bench.hpp"

// Prints the Host's figures; exits non-zero only when a benchmark could not run, never because a
// figure missed its goal.
int main() {
  using namespace quorvel::bench;
  std::printf("Quorvel Host benchmarks (loopback only)\n\n");
  const BenchVerdict verdicts[] = {run_ping_roundtrip(), run_bridge_overhead(),
                                   run_connection_reuse()};
  for (const auto& verdict : verdicts) {
    if (!verdict.ran) return 1;
  }
  return 0;
}
