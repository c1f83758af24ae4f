#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}

if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DQUORVEL_FUZZ=ON -DQUORVEL_WITH_UI=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$FUZZ_DIR" --target fuzzers

status=0
for fuzzer in "$FUZZ_DIR"/tests/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$FUZZ_DIR/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/seeds/$name"
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  if "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$FUZZ_DIR/" "${dirs[@]}" >"$FUZZ_DIR/$name.log" 2>&1; then
    echo "fuzz: $name ran ${seconds}s without a finding"
  else
    echo "fuzz: $name FAILED, see $FUZZ_DIR/$name.log"
    tail -40 "$FUZZ_DIR/$name.log"
    status=1
  fi
done
exit $status
