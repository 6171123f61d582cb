#!/usr/bin/env bash
# Tries the Debian package on a fresh Debian 12 made by debootstrap in a folder: apt-get installs
# it with what it needs, a user runs vantra from the home folder (new, publish), man vantra shows the
# page, bash completes "vantra pu", xdg-mime names a project's file type; then apt-get removes it.
# Slow (it downloads a whole system), so not part of the test suite. Needs root.
#   bash scripts/try-package-in-chroot.sh [PACKAGE.deb] [FOLDER]
set -euo pipefail
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=${1:-$(ls "$root_dir"/build/vantra_*_amd64.deb 2>/dev/null | tail -n 1)}
system=${2:-$root_dir/out/debian-12}
[[ -f $deb ]] || { echo "no package: run cpack --preset default first, or name one" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "debootstrap and chroot need root" >&2; exit 2; }

if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi
# The machine's own Debian mirror, as its apt sources name it.
mirror=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v security | head -n 1)
[[ -n $mirror ]] || mirror=$(awk '$1 == "deb" && $3 == "bookworm" {print $2; exit}' /etc/apt/sources.list)
[[ -n $mirror ]] || { echo "no Debian mirror found in the apt sources" >&2; exit 1; }

in_system() {
    chroot "$system" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
}

if [[ ! -x $system/usr/bin/apt-get ]]; then
    echo "== debootstrap bookworm into $system"
    debootstrap bookworm "$system" "$mirror" >"$system.debootstrap.log" 2>&1 ||
        { tail -n 20 "$system.debootstrap.log"; exit 1; }
    # The machine's own sources, security updates included, in place of debootstrap's one line.
    if cp /etc/apt/sources.list.d/*.sources "$system/etc/apt/sources.list.d/" 2>/dev/null; then
        rm -f "$system/etc/apt/sources.list"
    fi
fi
mounted=()
cleanup() {
    local point
    for point in "${mounted[@]}"; do umount "$point" || true; done
}
trap cleanup EXIT
for point in proc dev; do
    if ! mountpoint -q "$system/$point" && mount --bind "/$point" "$system/$point" 2>/dev/null; then
        mounted=("$system/$point" "${mounted[@]}")
    fi
done

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$system/tmp/"
in_system apt-get update -qq
# What a desktop machine has beside the package: the manual pages and completion of the shell.
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq man-db bash-completion >/dev/null
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$deb")" | tail -n 3

echo "== as a user, from the home folder"
in_system sh -c 'id trial >/dev/null 2>&1 || useradd -m -s /bin/bash trial'
in_system su - trial -c 'rm -rf p.vproj site && vantra new p.vproj && vantra publish p.vproj -o site && ls site'
in_system su - trial -c 'vantra --version'
echo "== man vantra"
in_system su - trial -c 'MANPAGER=cat man vantra 2>/dev/null | head -n 8'
echo "== vantra pu<TAB>"
in_system su - trial -c 'bash -c "source /usr/share/bash-completion/bash_completion; __load_completion vantra; COMP_WORDS=(vantra pu); COMP_CWORD=1; COMP_LINE=\"vantra pu\"; COMP_POINT=9; _vantra; echo \${COMPREPLY[*]}"'
echo "== xdg-mime query filetype p.vproj"
in_system su - trial -c 'xdg-mime query filetype p.vproj; cp p.vproj no-ending; xdg-mime query filetype no-ending'
echo "== apt-get remove vantra"
in_system env DEBIAN_FRONTEND=noninteractive apt-get remove -y vantra | tail -n 2
left=$(in_system sh -c 'ls -d /usr/bin/vantra /usr/lib/vantra /usr/share/vantra /usr/share/doc/vantra 2>/dev/null' || true)
[[ -z $left ]] || { echo "left after removal: $left" >&2; exit 1; }
echo "== the package installed, ran and was removed cleanly"
