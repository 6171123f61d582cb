#!/usr/bin/env bash
# The Debian package cpack makes: its name, fields and contents, lintian without an error, and the
# vantra unpacked from it (dpkg-deb -x into a scratch root) working from another folder.
build=$1
source "$(dirname "$0")/common.sh"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
version=$("$build/vantra" --version | sed -n '1s/^vantra //p')
deb=$scratch/package/vantra_${version}_amd64.deb
[[ -f $deb ]] || fail "cpack made no $(basename "$deb"): $(ls "$scratch/package")"

field() {
    dpkg-deb -f "$deb" "$1"
}
[[ $(field Package) == vantra && $(field Version) == "$version" && $(field Architecture) == amd64 ]] ||
    fail "the package is $(field Package) $(field Version) $(field Architecture)"
# dpkg-shlibdeps names the libraries that vantra and the module link, with their versions.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libicu72; do
    expect_in "$depends" "$library (>= " "Depends"
done

contents=$(dpkg-deb -c "$deb")$'\n'
for file in "${installed_files[@]}"; do
    expect_in "$contents" " ./usr/$file"$'\n' "dpkg-deb -c"
done
expect_not_in "$contents" "/usr/local" "dpkg-deb -c"
while read -r mode owner _; do
    [[ -n $mode ]] || continue
    [[ $owner == root/root ]] || fail "a file of the package belongs to $owner"
    [[ $mode == d* && $mode != drwxr-xr-x ]] && fail "a folder of the package has the mode $mode"
done <<<"$contents"
[[ $(grep ' ./usr/lib/vantra/vantramenu.cvx64$' <<<"$contents") == -rw-r--r--* ]] ||
    fail "the module is not a plain readable file of the package"

report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian finds errors: $report"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
use_installed_vantra "$root/usr" "$root/usr/bin/vantra"
zcat "$root/usr/share/man/man1/vantra.1.gz" | cmp -s - "$build/vantra.1" || fail "the package's manual page is not the build's"
echo "package: all checks passed"
