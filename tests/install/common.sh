# What the tests of vantra as an installed tool share. Sourced with the build folder as $build: a
# scratch folder removed at the end, a failure that names what went wrong, and installing the build.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tests choose the module by where vantra lies, as a user's shell does.
unset VANTRA_MODULE

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# TEXT NEEDLE WHAT
expect_in() {
    [[ $1 == *"$2"* ]] || fail "$3: \"$2\" is not in:"$'\n'"$1"
}

# TEXT NEEDLE WHAT
expect_not_in() {
    [[ $1 != *"$2"* ]] || fail "$3: \"$2\" should not be in:"$'\n'"$1"
}

install_into() {
    cmake --install "$build" --prefix "$1" >/dev/null
}

# The files every installation holds, below its prefix.
installed_files=(
    bin/vantra
    lib/vantra/vantramenu.cvx64
    lib/vantra/vantramenu.pdf
    lib/vantra/vantramenu-manual/index.html
    lib/vantra/vantramenu-manual/general-page.html
    lib/vantra/vantramenu-manual/style-page.html
    lib/vantra/vantramenu-manual/general-page.png
    lib/vantra/cv.vantramenu.js
    lib/vantra/jquery-1.11.1.min.js
    lib/vantra/fontawesome-webfont.ttf
    lib/vantra/font-awesome.css
    share/vantra/menu.schema.json
    share/doc/vantra/README.md
    share/doc/vantra/copyright
    share/doc/vantra/changelog.gz
    share/man/man1/vantra.1.gz
    share/bash-completion/completions/vantra
    share/applications/vantra.desktop
    share/mime/packages/vantra.xml
    share/icons/hicolor/scalable/apps/vantra.svg
    share/icons/hicolor/scalable/mimetypes/application-x-vantra-project.svg
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    installed_files+=(share/icons/hicolor/${size}x$size/apps/vantra.png
                      share/icons/hicolor/${size}x$size/mimetypes/application-x-vantra-project.png)
done

# ROOT VANTRA: the installed vantra, run from a folder of its own outside the build: a new project,
# edited by a script on the offscreen platform (OK saves), published, and the sheet's Help opening
# the manual's section beside the installed module (on a private X server: the offscreen platform opens no
# URLs). Leaves the project in $scratch/home.
use_installed_vantra() {
    local root=$1 vantra=$2 opened=$scratch/opened
    mkdir -p "$scratch/home" "$scratch/bin"
    # The desktop's URL handler, as Help calls it, writes down what it was asked to open.
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' "$opened" >"$scratch/bin/xdg-open"
    chmod +x "$scratch/bin/xdg-open"
    cd "$scratch/home"

    local version
    version=$("$vantra" --version)
    expect_in "$version" "module vantramenu.cvx64 in $root/lib/vantra"$'\n' "vantra --version"
    "$vantra" new p.vproj
    printf 'page Style\ntype 5062 30\nclick 1\n' | QT_QPA_PLATFORM=offscreen "$vantra" edit p.vproj --script -
    expect_in "$("$vantra" show p.vproj)" "padding: left 30," "the project after OK"
    "$vantra" publish p.vproj -o site >/dev/null
    for file in index.html jquery-1.11.1.min.js cv.vantramenu.js; do
        [[ -s site/$file ]] || fail "publish wrote no $file"
    done
    cmp -s site/jquery-1.11.1.min.js "$root/lib/vantra/jquery-1.11.1.min.js" || fail "publish copied another jQuery"
    cmp -s site/cv.vantramenu.js "$root/lib/vantra/cv.vantramenu.js" || fail "the installed client script is not the published one"

    printf 'click 9\nclick 2\n' >help.script
    xvfb-run -a env QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP= PATH="$scratch/bin:$PATH" \
        "$vantra" edit p.vproj --script help.script
    [[ -f $opened ]] || fail "Help opened nothing"
    expect_in "$(cat "$opened")" "file://$root/lib/vantra/vantramenu-manual/general-page.html" "what Help opened"
}
