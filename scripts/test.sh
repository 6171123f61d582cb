#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build (default)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"

echo "== unit and host tests"
ctest --preset default -j "$jobs"

echo "== browser tests (Chromium)"
node --test web-tests/*.test.js
