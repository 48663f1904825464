#!/usr/bin/env bash
# scripts/wine-run refuses a folder it did not make, a game's Wine prefix
# say, and leaves every file of it as it was: no removal, no new prefix, no
# display started.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

game=$work/game-prefix
mkdir -p "$game/drive_c/Warcraft III"
echo "save" >"$game/drive_c/Warcraft III/save.w3z"
echo "WINE REGISTRY Version 2" >"$game/user.reg"
before=$(cd "$game" && find . -printf '%p %s %T@\n' | sort)

# A program that must never start: the prefix is refused before Wine runs.
BV_WINE64=/bin/false DISPLAY= "$here/../../scripts/wine-run" "$game" notepad.exe 2>"$work/err"
status=$?

[ "$status" -ne 0 ] || fail "wine-run accepted a prefix it did not make"
grep -q "not made by wine-run" "$work/err" || fail "no reason given: $(cat "$work/err")"
after=$(cd "$game" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the prefix changed:\n$before\n---\n$after"
[ ! -e "$game.display" ] && [ ! -e "$game.xvfb-pid" ] || fail "a display was started for a refused prefix"
echo "wine-run left the unmarked prefix alone"
