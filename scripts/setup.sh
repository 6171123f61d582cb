#!/usr/bin/env bash
# Installs what building, running and testing Vantra Menu needs on Debian 12.
# Idempotent: packages already present are not touched; runs apt-get only when something is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ninja-build
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libcli11-dev
  qt6-base-dev qt6-qpa-plugins libxcb1-dev
  fonts-liberation2 fonts-font-awesome fontconfig
  clang libclang-rt-14-dev llvm clang-format
  libpugixml-dev
  libgumbo-dev libsimdjson-dev nlohmann-json3-dev
  xvfb xauth x11-utils openbox xdotool
  dpkg-dev file lintian man-db bash-completion desktop-file-utils shared-mime-info libxml2-utils
  xdg-utils libfile-mimeinfo-perl
  nodejs npm chromium
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
# The machine's own Node.js may come from another packager; accept any working node and npm.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for pkg in "${missing[@]}"; do
    [[ "$pkg" == nodejs || "$pkg" == npm ]] || filtered+=("$pkg")
  done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The browser tests' playwright-core needs Node.js 18 or later (Debian 12 has 18).
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
  echo "setup: Node.js $(node --version) is too old; the browser tests need 18 or later" >&2
  exit 1
fi
# The lock file pins the npm packages: playwright-core (it drives Debian's chromium and never
# downloads a browser), jQuery and Font Awesome, which the build vendors for published pages, terser,
# which minifies the menu's script at build time, and the start-up benchmark's peer menu.
if [[ -f "$root/package-lock.json" ]]; then
  if [[ ! -d "$root/node_modules" || "$root/package-lock.json" -nt "$root/node_modules/.package-lock.json" ]]; then
    (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
