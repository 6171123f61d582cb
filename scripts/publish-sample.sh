#!/usr/bin/env bash
# Sets everything up, builds, and makes a new project with the sample menu.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"

out="$root/out"
mkdir -p "$out"
rm -f "$out/sample.vproj"
./build/vantra new "$out/sample.vproj"
./build/vantra show "$out/sample.vproj"
./build/vantra preview "$out/sample.vproj" -o "$out/sample-preview.png"
echo "The sample project is $out/sample.vproj, its design-time picture $out/sample-preview.png"
