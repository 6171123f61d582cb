#!/usr/bin/env bash
# vantra(1) is made from vantra's help: every line the help prints is in the page, so the two cannot
# drift; the build's page shows with man ./vantra.1 and groff finds nothing to complain of.
build=$1
source "$(dirname "$0")/common.sh"
vantra=$build/vantra
export LC_ALL=C.UTF-8

# The texts of a help, one a line: descriptions without their names, paragraphs, the usage line; the
# program's summary without the name before it, as the page's NAME has it.
help_texts() {
    local line rest
    while IFS= read -r line; do
        if [[ $line == Usage:* ]]; then
            echo "${line#Usage: }"
        elif [[ $line =~ ^\ {3,}[^\ ] ]]; then
            echo "${line#"${line%%[! ]*}"}"
        elif [[ $line =~ ^\ \ [^\ ] ]]; then
            rest=${line:2}
            [[ $rest == *"  "* ]] || continue
            rest=${rest#*  }
            echo "${rest#"${rest%%[! ]*}"}"
        elif [[ -n $line && $line != *: ]]; then
            echo "${line#vantra: }"
        fi
    done < <("$vantra" "$@" --help)
}

cd "$build"
warnings=$(man --warnings -l ./vantra.1 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "groff warns about vantra.1: $warnings"
page=$(MANPAGER=cat MANWIDTH=10000 man ./vantra.1 2>/dev/null)
expect_in "$page" "VANTRA(1)" "man ./vantra.1"
expect_in "$page" "$("$vantra" --version | head -n 1)" "the page's version"

commands=$("$vantra" --help | sed -n '/^Subcommands:/,/^$/s/^  \([^ ]*\) .*/\1/p')
[[ -n $commands ]] || fail "vantra --help lists no command"
while IFS= read -r text; do
    expect_in "$page" "$text" "vantra(1) against vantra --help"
done < <(help_texts)
for command in $commands; do
    expect_in "$page" "vantra $command [OPTIONS]" "the synopsis"
    while IFS= read -r text; do
        [[ $text == "Print this help message and exit" ]] && continue
        expect_in "$page" "$text" "vantra(1) against vantra $command --help"
    done < <(help_texts "$command")
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "EXIT STATUS" ENVIRONMENT FILES; do
    expect_in "$page" $'\n'"$section"$'\n' "the page's sections"
done
echo "manual page: all checks passed"
