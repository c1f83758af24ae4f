#pragma once

namespace quorvel::bench {

struct BenchVerdict {
  bool ran = false;       // every call answered as expected
  bool goal_met = false;  // the figure is within its goal
};

// Each prints its figures to standard output.
BenchVerdict run_ping_roundtrip();
BenchVerdict run_bridge_overhead();
BenchVerdict run_connection_reuse();

}  // namespace quorvel::bench
