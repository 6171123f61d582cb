#!/usr/bin/env bash
# cmake --install into a scratch prefix: every file in its place, and the installed vantra working from
# another folder with the module, the manual and the support files of its own place.
build=$1
source "$(dirname "$0")/common.sh"
prefix=$scratch/prefix
install_into "$prefix"

for file in "${installed_files[@]}"; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
done
# Whatever the build made for published pages lies beside the installed module.
for file in "$build"/support/*; do
    cmp -s "$file" "$prefix/lib/vantra/${file##*/}" || fail "${file##*/} of the build is not installed beside the module"
done

use_installed_vantra "$prefix" "$prefix/bin/vantra"

# The manual page is found below the prefix and names what the program does.
[[ $(man -M "$prefix/share/man" -w vantra) == "$prefix/share/man/man1/vantra.1.gz" ]] || fail "man finds no vantra(1)"
page=$(MANPAGER=cat MANWIDTH=100 man -M "$prefix/share/man" vantra 2>/dev/null)
expect_in "$page" "EXIT STATUS" "man vantra"

# A module chosen for development still wins over the installed one.
expect_in "$(VANTRA_MODULE="$build/vantramenu.cvx64" "$prefix/bin/vantra" --version)" "in $build"$'\n' \
    "vantra --version with VANTRA_MODULE"
expect_in "$("$prefix/bin/vantra" --module "$build/vantramenu.cvx64" --version)" "in $build"$'\n' \
    "vantra --module FILE --version"
echo "installed tree: all checks passed"
