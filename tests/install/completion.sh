#!/usr/bin/env bash
# vantra's bash completion: bash-completion finds the installed one by itself; it completes the
# commands and each command's options as the help names them, project files for PROJECT, and the
# values of a choice such as emit's WHAT, folders for a site.
build=$1
source "$(dirname "$0")/common.sh"
vantra=$build/vantra
prefix=$scratch/prefix
install_into "$prefix"

# Runs in a shell of its own with bash-completion loaded, as an interactive shell has it.
complete_line() {
    XDG_DATA_DIRS=$prefix/share bash -c '
        source /usr/share/bash-completion/bash_completion
        __load_completion vantra || { echo "no completion found for vantra"; exit 1; }
        COMP_LINE=$1 COMP_POINT=${#1}
        read -ra COMP_WORDS <<<"$1"
        [[ $1 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _vantra 2>/dev/null
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' complete "$1"
}

# LINE EXPECTED: the words offered, sorted, each followed by a blank.
expect_completion() {
    local offered
    offered=$(complete_line "$1")
    [[ $offered == "$2" ]] || fail "\"$1<TAB>\" offers \"$offered\", not \"$2\""
}

sorted_words() {
    tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' '
}

mkdir -p "$scratch/work/folder"
cd "$scratch/work"
: >a.vproj
: >notes.txt

commands=$("$vantra" --help | sed -n '/^Subcommands:/,/^$/s/^  \([^ ]*\) .*/\1/p')
expect_completion "vantra " "$(sorted_words <<<"$commands")"
for command in $commands; do
    options=$("$vantra" "$command" --help | sed -n '/^Options:/,/^$/s/^  \(-[^ ]*\).*/\1/p' | tr ',' ' ')
    expect_completion "vantra $command -" "$(sorted_words <<<"$options")"
done
whats=$("$vantra" emit --help | sed -n 's/^  WHAT TEXT:{\([^}]*\)}.*/\1/p' | tr ',' ' ')
[[ -n $whats ]] || fail "emit --help names no values of WHAT"

cases=(
    "vantra pu|publish "
    "vantra --mo|--module "
    "vantra --module other.cvx64 pu|publish "
    "vantra emit |$(sorted_words <<<"$whats")"
    "vantra emit --breakpoint 1 c|css "
    "vantra emit css |a.vproj folder "
    "vantra show |a.vproj folder "
    "vantra publish a.vproj -o |a.vproj folder notes.txt "
    "vantra edit --script |a.vproj folder notes.txt "
    "vantra publish a.vproj --block=|a.vproj folder notes.txt "
    "vantra publish a.vproj --into |folder "
    "vantra unpublish |folder "
)
for entry in "${cases[@]}"; do
    expect_completion "${entry%%|*}" "${entry#*|}"
done
echo "completion: all checks passed"
