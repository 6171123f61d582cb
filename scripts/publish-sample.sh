#!/usr/bin/env bash
# Sets everything up, builds, makes a new project with the sample menu and publishes it as a page.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"

out="$root/out"
mkdir -p "$out"
rm -f "$out/sample.vproj"
rm -rf "$out/sample-site"
./build/vantra new "$out/sample.vproj"
./build/vantra show "$out/sample.vproj"
page=$(./build/vantra publish "$out/sample.vproj" -o "$out/sample-site")
./build/vantra preview "$out/sample.vproj" -o "$out/sample-site/sample-preview.png"
echo "The sample project is $out/sample.vproj"
echo "The sample menu is published as $page, its design-time picture beside it as sample-preview.png"
echo "Open file://$page in a browser; it needs no server and nothing from the network."
