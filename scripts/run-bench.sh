#!/usr/bin/env bash
# Runs every benchmark binary that `make bench` built under bench/; each prints its own figures.
# Benchmarks talk to loopback only. A figure that misses its goal is reported, not a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

# bench/window holds the window bench's baseline program, which the window bench below starts.
mapfile -t benches < <(find "$BUILD_DIR/bench" -type f -executable -not -path '*/CMakeFiles/*' \
  -not -path "$BUILD_DIR/bench/window/*" | sort)
if ((${#benches[@]} == 0)); then
  echo "run-bench: no benchmark binaries under $BUILD_DIR/bench (run make bench)" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  "$bench"
done

# The page's own figures: the console served to Chromium (needs the interface build and e2e's npm
# packages, which make test installs).
if [ -d e2e/node_modules ]; then
  echo "== page starvation"
  (cd bench/page && BUILD_DIR=$BUILD_DIR node starvation.mjs)
fi

# The window's start and memory beside a blank WebKitGTK window, under a virtual X server (needs
# root for its network namespace; says so and skips otherwise).
if [ -d e2e/node_modules ] && [ -x "$BUILD_DIR/bench/window/window_blank" ]; then
  echo "== window start and memory"
  BUILD_DIR=$BUILD_DIR node bench/window/start_memory.mjs
fi

# The vendor table's chunk in the built interface: its size raw, gzip and Brotli, and its load time.
if [ -d ui/dist/assets ]; then
  echo "== vendor table chunk"
  node bench/vendor/chunk-size.mjs ui/dist
fi
