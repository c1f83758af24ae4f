#!/usr/bin/env bash
# Runs a command inside a fresh network namespace with only loopback up, so that a test that would
# send a packet to a real private or public address fails at once instead of sending it.
#
#   scripts/offline.sh COMMAND [ARGUMENT...]
#
# The namespace gets its own mount namespace too, with a private, empty /run/netns: the end-to-end
# tests still create namespaces of their own with `ip netns add` inside it, and none of them is
# visible outside or left behind when the command ends. As root this uses the kernel's namespaces
# directly; a developer without root gets the same through a user namespace where the kernel
# allows one (`unshare -r`).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

if [ "${QUORVEL_OFFLINE_INSIDE:-}" != 1 ]; then
  command -v unshare >/dev/null || { echo "offline: unshare (util-linux) is missing" >&2; exit 1; }
  command -v ip >/dev/null || { echo "offline: the ip tool (iproute2) is missing" >&2; exit 1; }
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
  exec env QUORVEL_OFFLINE_INSIDE=1 unshare "${as_root[@]}" --net --mount --propagation private \
    -- bash "$0" "$@"
fi

# Inside: a private, empty place for `ip netns` and loopback up.
mkdir -p /run/netns
mount -t tmpfs -o mode=0755 quorvel-netns /run/netns
ip link set lo up

# The guarantee the command relies on: loopback is the only interface up, and no route leads
# anywhere but to it.
others=$(ip -o link show up | awk -F': ' '$2 != "lo" {print $2}')
if [ -n "$others" ]; then
  echo "offline: interfaces other than loopback are up: $others" >&2
  exit 1
fi
if [ -n "$(ip -4 route show)$(ip -6 route show | grep -v '^\(::1\|fe80::\|multicast\)' || true)" ]; then
  echo "offline: the namespace has routes besides loopback" >&2
  exit 1
fi
echo "offline: running in a network namespace with only loopback: $*" >&2
export QUORVEL_OFFLINE=1
unset QUORVEL_OFFLINE_INSIDE
exec "$@"
