#!/usr/bin/env bash
# Runs a command inside a D-Bus session of its own with a new, unlocked GNOME keyring in a
# scratch home, so keychain tests never see or touch the user's keyring. Works as root with no
# session bus running (CI).
set -euo pipefail

if [ -z "${QUORVEL_PRIVATE_KEYRING_HOME:-}" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  status=0
  QUORVEL_PRIVATE_KEYRING_HOME=$scratch dbus-run-session -- "$0" "$@" || status=$?
  exit "$status"
fi

export HOME=$QUORVEL_PRIVATE_KEYRING_HOME/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$QUORVEL_PRIVATE_KEYRING_HOME/run
unset DISPLAY WAYLAND_DISPLAY GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Creates the login keyring with this password, unlocked, and claims the Secret Service name.
printf '%s' "private-test-keyring" |
  gnome-keyring-daemon --unlock --components=secrets >/dev/null

# The bus would otherwise start a second, locked keyring on the first request.
for _ in $(seq 50); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true'; then
    break
  fi
  sleep 0.1
done

"$@"
