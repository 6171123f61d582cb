#!/usr/bin/env bash
# The desktop's view of an installation: the entry "Vantra Menu" that opens projects in vantra edit,
# the file type of projects (by name and by their first bytes, as vantra reads them), and the icons.
build=$1
source "$(dirname "$0")/common.sh"
prefix=$scratch/prefix
install_into "$prefix"
entry=$prefix/share/applications/vantra.desktop
types=$prefix/share/mime/packages/vantra.xml

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate warns: $report"
entry_text=$(cat "$entry")
for line in "Name=Vantra Menu" "Exec=vantra edit %f" "MimeType=application/x-vantra-project;" "Icon=vantra"; do
    expect_in "$entry_text" $'\n'"$line"$'\n' "the desktop entry"
done
xmllint --noout "$types" || fail "xmllint refuses $types"

# The databases the desktop reads, made as the packages' triggers make them, and nothing else seen.
export XDG_DATA_DIRS=$prefix/share XDG_DATA_HOME=$scratch/no-data XDG_CONFIG_HOME=$scratch/no-config
export XDG_CURRENT_DESKTOP= DESKTOP_SESSION=
report=$(update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database: $report"
[[ -z $report ]] || fail "update-mime-database warns: $report"
update-desktop-database "$prefix/share/applications"
type_of() {
    xdg-mime query filetype "$1"
}

cd "$scratch"
"$build/vantra" new p.vproj
cp p.vproj project-without-its-ending
printf 'VANTRAPJ\002\0\0\0' >other-version
: >empty.vproj
[[ $(type_of p.vproj) == application/x-vantra-project ]] || fail "a project is $(type_of p.vproj)"
[[ $(type_of project-without-its-ending) == application/x-vantra-project ]] ||
    fail "a project by its first bytes is $(type_of project-without-its-ending)"
[[ $(type_of other-version) != application/x-vantra-project ]] || fail "a format vantra cannot read is taken for a project"
[[ $(type_of empty.vproj) == application/x-vantra-project ]] || fail "a *.vproj by its name is $(type_of empty.vproj)"
[[ $(xdg-mime query default application/x-vantra-project) == vantra.desktop ]] ||
    fail "projects open with \"$(xdg-mime query default application/x-vantra-project)\", not vantra.desktop"

for size in "${icon_sizes[@]}"; do
    for icon in apps/vantra mimetypes/application-x-vantra-project; do
        expect_in "$(file "$prefix/share/icons/hicolor/${size}x$size/$icon.png")" "PNG image data, $size x $size, 8-bit/color RGBA" \
            "the $size pixel icon"
    done
done
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/vantra.svg" || fail "the scalable icon is no XML"
echo "desktop files: all checks passed"
