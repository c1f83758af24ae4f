#!/usr/bin/env bash
# Browser and window tests against the built console (Playwright driving Debian's Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
cd e2e && node --test --test-concurrency=1 tests/
