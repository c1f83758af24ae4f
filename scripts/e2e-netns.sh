#!/usr/bin/env bash
# A home network in a box for browser tests: a network namespace in which the computer sits at
# 192.168.1.50 and the router at 192.168.1.1, the default route pointing at the router. Both
# addresses live on one end of a veth pair whose other end stays in the same namespace, so the
# namespace has no way out: whatever the console, the browser or a simulator sends there never
# reaches the machine's own network.
#
#   e2e-netns.sh available      exit 0 when namespaces can be made here, else say why (exit 1)
#   e2e-netns.sh up NAME        create the namespace and its wiring
#   e2e-netns.sh down NAME      end every process inside it, then delete it
#   e2e-netns.sh reap PREFIX    remove PREFIX<pid> namespaces whose creating process <pid> is gone
#
# For tests that need the router to be a box of its own (with its own hardware address, seen in
# the computer's neighbour table), the router can live in a second namespace instead:
#   e2e-netns.sh up-apart NAME                 the computer's namespace alone, with no link yet
#   e2e-netns.sh plug NAME ROUTER_NS MAC       a router namespace whose 192.168.1.1 has hardware
#                                              address MAC, wired to the computer's namespace;
#                                              `down ROUTER_NS` unplugs it again
# The wire runs between the two namespaces only: still no way out.
set -euo pipefail

readonly ROUTER_CIDR=192.168.1.1/24
readonly COMPUTER_CIDR=192.168.1.50/24
readonly ROUTER_IP=${ROUTER_CIDR%/*}
readonly LAN_LINK=qv-lan
readonly WIRE_LINK=qv-wire
readonly ROUTER_LINK=qv-router

usage() {
  echo "usage: $0 available | up NAME | up-apart NAME | plug NAME ROUTER_NS MAC | down NAME | reap PREFIX" >&2
  exit 2
}

available() {
  if [ "$(id -u)" != 0 ]; then
    echo "network namespaces need root (running as uid $(id -u))"
    return 1
  fi
  if ! command -v ip >/dev/null; then
    echo "the ip tool (iproute2) is not installed"
    return 1
  fi
  if ! ip netns list >/dev/null 2>&1; then
    echo "this ip tool or kernel has no network namespaces (ip netns list failed)"
    return 1
  fi
}

up() {
  local ns=$1
  ip netns add "$ns"
  # A half-built namespace is never left behind.
  trap 'down "$ns"' ERR
  ip -n "$ns" link set lo up
  ip -n "$ns" link add "$LAN_LINK" type veth peer name "$WIRE_LINK"
  ip -n "$ns" addr add "$ROUTER_CIDR" dev "$LAN_LINK"
  ip -n "$ns" addr add "$COMPUTER_CIDR" dev "$LAN_LINK"
  ip -n "$ns" link set "$WIRE_LINK" up
  ip -n "$ns" link set "$LAN_LINK" up
  ip -n "$ns" route add default via "$ROUTER_IP" dev "$LAN_LINK"
  trap - ERR
}

up_apart() {
  local ns=$1
  ip netns add "$ns"
  ip -n "$ns" link set lo up
}

plug() {
  local ns=$1 router_ns=$2 mac=$3
  ip netns add "$router_ns"
  trap 'down "$router_ns"' ERR
  ip -n "$router_ns" link set lo up
  # Deleting the router's namespace deletes its end of the wire, and with it the computer's end,
  # its address and its routes: a router plugged in next starts from a clean neighbour table.
  ip -n "$ns" link add "$LAN_LINK" type veth peer name "$ROUTER_LINK" netns "$router_ns"
  ip -n "$router_ns" link set "$ROUTER_LINK" address "$mac"
  ip -n "$router_ns" addr add "$ROUTER_CIDR" dev "$ROUTER_LINK"
  ip -n "$router_ns" link set "$ROUTER_LINK" up
  ip -n "$ns" addr add "$COMPUTER_CIDR" dev "$LAN_LINK"
  ip -n "$ns" link set "$LAN_LINK" up
  ip -n "$ns" route add default via "$ROUTER_IP" dev "$LAN_LINK"
  trap - ERR
}

# Ends the processes of the namespace by id: TERM first, KILL for those still there after 5 s.
end_processes() {
  local ns=$1 pids
  pids=$(ip netns pids "$ns" 2>/dev/null || true)
  [ -z "$pids" ] && return 0
  # shellcheck disable=SC2086 # one id per word
  kill -TERM $pids 2>/dev/null || true
  for _ in $(seq 50); do
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    [ -z "$pids" ] && return 0
    sleep 0.1
  done
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null || true
  for _ in $(seq 20); do
    [ -z "$(ip netns pids "$ns" 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
}

down() {
  local ns=$1
  ip netns list | awk '{print $1}' | grep -qxF "$ns" || return 0
  end_processes "$ns"
  ip netns del "$ns"
}

reap() {
  local prefix=$1 ns pid
  for ns in $(ip netns list | awk '{print $1}'); do
    case $ns in "$prefix"*) ;; *) continue ;; esac
    pid=${ns#"$prefix"}
    [[ $pid =~ ^[0-9]+$ ]] || continue
    kill -0 "$pid" 2>/dev/null && continue
    echo "removing namespace $ns left by ended run $pid" >&2
    down "$ns"
  done
}

[ $# -ge 1 ] || usage
case $1 in
  available) available ;;
  up) [ $# -eq 2 ] || usage; up "$2" ;;
  up-apart) [ $# -eq 2 ] || usage; up_apart "$2" ;;
  plug) [ $# -eq 4 ] || usage; plug "$2" "$3" "$4" ;;
  down) [ $# -eq 2 ] || usage; down "$2" ;;
  reap) [ $# -eq 2 ] || usage; [ -n "$2" ] || usage; reap "$2" ;;
  *) usage ;;
esac
