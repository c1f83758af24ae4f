#!/usr/bin/env bash
# The newcomer's first run: a simulated router on a loopback address and the console pointed at
# it. Nothing here talks to the real network: the console's state for the demo remembers the
# simulator's address, so the first-start search of the home network never runs.
#
#   scripts/demo.sh [ADAPTER_ID]   (or ROUTER=ADAPTER_ID; default zte-h188a-v6, the ZTE H188A)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
DEMO_DIR=$PWD/$BUILD_DIR/demo
ROUTER_ADDRESS=${ROUTER_ADDRESS:-127.0.0.2}
ROUTER=${1:-${ROUTER:-zte-h188a-v6}}
mkdir -p "$DEMO_DIR/data"

sim_bin=$BUILD_DIR/sim/quorvel-sim/quorvel-sim
[ -x "$sim_bin" ] || { echo "demo: the router simulator was not built ($sim_bin)" >&2; exit 1; }

# Each line of --list-families is a family name followed by the adapter ids it stands in for.
families=$("$sim_bin" --list-families)
known_ids=" $(tr '\n' ' ' <<<"$families")"
if [[ $known_ids != *" $ROUTER "* ]]; then
  known=$(awk '{ ids = ""; for (i = 2; i <= NF; i++) ids = ids (ids ? " " : "") $i;
                 printf "%s%s (family %s)", (NR > 1 ? ", " : ""), ids, $1 }' <<<"$families")
  echo "demo: no simulated router for \"$ROUTER\"; known adapter ids: $known" >&2
  exit 2
fi

cleanup() { kill ${sim_pid:-} ${console_pid:-} 2>/dev/null || true; }
trap cleanup EXIT INT TERM

# The console's address field takes no port, so the simulator listens on the HTTPS port itself.
# Families with a firmware key (the H188A) write it where the console is told to look.
rm -f "$DEMO_DIR/h188a.pem"
"$sim_bin" --family "$ROUTER" --bind "$ROUTER_ADDRESS" --port 443 \
  --pubkey-out "$DEMO_DIR/h188a.pem" >"$DEMO_DIR/sim.out" 2>"$DEMO_DIR/sim.err" &
sim_pid=$!
# The router line, "<model>: <address> user <name> password <password>", says it listens.
ready=': https\?://[^ ]* user .* password '
for _ in $(seq 100); do grep -q "$ready" "$DEMO_DIR/sim.out" 2>/dev/null && break; sleep 0.1; done
router_line=$(grep -m1 "$ready" "$DEMO_DIR/sim.out") || { cat "$DEMO_DIR/sim.err" >&2; exit 1; }

export XDG_DATA_HOME=$DEMO_DIR/data
if [ -f "$DEMO_DIR/h188a.pem" ]; then export QUORVEL_H188A_PUBKEY_FILE=$DEMO_DIR/h188a.pem; fi
# The HG8145's line status asks a public trace service; the demo keeps it on this computer (a
# closed loopback port, so the simulated line reads as down).
export QUORVEL_HG8145_TRACE_URL=${QUORVEL_HG8145_TRACE_URL:-http://127.0.0.1:9/cdn-cgi/trace}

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
