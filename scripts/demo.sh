#!/usr/bin/env bash
# The newcomer's first run: the simulated ZTE H188A on a loopback address and the console pointed
# at it. Nothing here talks to the real network: the console's state for the demo remembers the
# simulator's address, so the first-start search of the home network never runs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
DEMO_DIR=$PWD/$BUILD_DIR/demo
ROUTER_ADDRESS=${ROUTER_ADDRESS:-127.0.0.2}
mkdir -p "$DEMO_DIR/data"

sim_bin=$BUILD_DIR/sim/quorvel-sim/quorvel-sim
[ -x "$sim_bin" ] || { echo "demo: the router simulator was not built ($sim_bin)" >&2; exit 1; }

cleanup() { kill ${sim_pid:-} ${console_pid:-} 2>/dev/null || true; }
trap cleanup EXIT INT TERM

# The console's address field takes no port, so the simulator listens on the HTTPS port itself.
"$sim_bin" --bind "$ROUTER_ADDRESS" --port 443 --pubkey-out "$DEMO_DIR/h188a.pem" \
  >"$DEMO_DIR/sim.out" 2>"$DEMO_DIR/sim.err" &
sim_pid=$!
for _ in $(seq 100); do grep -q '^ZTE H188A:' "$DEMO_DIR/sim.out" 2>/dev/null && break; sleep 0.1; done
router_line=$(grep '^ZTE H188A:' "$DEMO_DIR/sim.out") || { cat "$DEMO_DIR/sim.err" >&2; exit 1; }

export XDG_DATA_HOME=$DEMO_DIR/data
export QUORVEL_H188A_PUBKEY_FILE=$DEMO_DIR/h188a.pem

# Remember the simulator as the router in use, through the console's own store commands.
seed_token=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
QUORVEL_TOKEN=$seed_token "$BUILD_DIR/quorvel" --serve >"$DEMO_DIR/seed.out" 2>&1 &
seed_pid=$!
for _ in $(seq 100); do grep -q 'Quorvel console:' "$DEMO_DIR/seed.out" 2>/dev/null && break; sleep 0.1; done
seed_origin=$(grep -o 'http://127.0.0.1:[0-9]*' "$DEMO_DIR/seed.out")
curl -sf -H "X-Quorvel-Token: $seed_token" -H 'content-type: application/json' \
  -d "{\"key\":\"brivane:last-host\",\"value\":\"$ROUTER_ADDRESS\"}" "$seed_origin/invoke/store_set" >/dev/null
kill "$seed_pid"
wait "$seed_pid" 2>/dev/null || true

echo "Simulated router  ${router_line}"
echo "Sign in with the user name and password above. The demo's console state lives in $DEMO_DIR/data."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$BUILD_DIR/quorvel" &
else
  echo "No display: serving the console for a browser instead (Ctrl+C stops the demo)."
  "$BUILD_DIR/quorvel" --serve &
fi
console_pid=$!
wait "$console_pid"
