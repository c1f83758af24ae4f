#!/usr/bin/env bash
# Browser and window tests against the built console (Playwright driving Debian's Chromium).
# The home-network tests (e2e/lib/netns.mjs) build a network namespace of their own around the
# console, the simulated router and Chromium; they need root and iproute2 and say they are skipped
# elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build}
for binary in "$BUILD_DIR/quorvel" "$BUILD_DIR/sim/quorvel-sim/quorvel-sim"; do
  if [ ! -x "$binary" ]; then
    echo "run-e2e: $binary is missing; build first (make build, or BUILD_DIR=<folder>)" >&2
    exit 1
  fi
done
cd e2e && node --test --test-concurrency=1 tests/
