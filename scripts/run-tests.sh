#!/usr/bin/env bash
# Every test suite of the project, in order of cost; stops at the first failing suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

echo "== C++ tests"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"

echo "== interface tests"
(cd ui && npx eslint .)
(cd ui && npx vitest run)

echo "== end-to-end tests"
bash scripts/run-e2e.sh

echo "== fuzzing (${FUZZ_SECONDS}s per target)"
bash scripts/run-fuzz.sh "$FUZZ_SECONDS"
