#!/usr/bin/env bash
# The newcomer's first run: simulated routers on loopback and the console pointed at the
# simulated ZTE H188A. Nothing here talks to the real network.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
DEMO_DIR=$BUILD_DIR/demo
mkdir -p "$DEMO_DIR/data"

sim_bin=$(find "$BUILD_DIR/sim" -type f -name quorvel-sim -perm -u+x | head -n 1)
[ -n "$sim_bin" ] || { echo "demo: the router simulator was not built" >&2; exit 1; }

cleanup() { kill "${sim_pid:-}" "${console_pid:-}" 2>/dev/null || true; }
trap cleanup EXIT INT TERM

"$sim_bin" --pubkey-out "$DEMO_DIR/h188a.pem" >"$DEMO_DIR/sim.out" 2>"$DEMO_DIR/sim.err" &
sim_pid=$!
for _ in $(seq 50); do grep -q '^ZTE H188A:' "$DEMO_DIR/sim.out" 2>/dev/null && break; sleep 0.1; done
router_line=$(grep '^ZTE H188A:' "$DEMO_DIR/sim.out") || { cat "$DEMO_DIR/sim.err" >&2; exit 1; }

echo "Simulated router  ${router_line}"
echo "Sign in with the user name and password above; the console's state for the demo lives in $DEMO_DIR/data."

export XDG_DATA_HOME=$PWD/$DEMO_DIR/data
export QUORVEL_H188A_PUBKEY_FILE=$PWD/$DEMO_DIR/h188a.pem

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$BUILD_DIR/quorvel" &
  console_pid=$!
  wait "$console_pid"
else
  echo "No display: serving the console for a browser instead (Ctrl+C stops the demo)."
  "$BUILD_DIR/quorvel" --serve &
  console_pid=$!
  wait "$console_pid"
fi
