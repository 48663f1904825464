#!/usr/bin/env bash
# The prefix scripts never fill or remove a folder they did not make, and
# leave every file of a refused one as it was:
#   - wine-prefix-copy over a game's prefix (its registry and users' folders
#     are the player's), before any template is made;
#   - wine-run and wine-prefix-copy on a folder whose entries cannot be
#     listed, which is not an empty one. As root every folder can be listed,
#     so a failing ls comes first on PATH instead.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scripts=$here/../../scripts
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

make_game_prefix() {  # FOLDER
  mkdir -p "$1/drive_c/Warcraft III"
  echo "save" >"$1/drive_c/Warcraft III/save.w3z"
  echo "WINE REGISTRY Version 2" >"$1/user.reg"
}
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }

mkdir -p "$work/failing-ls"
printf '#!/bin/sh\necho "ls: cannot open directory: Permission denied" >&2\nexit 2\n' >"$work/failing-ls/ls"
chmod +x "$work/failing-ls/ls"

# name | command (run with the folder as its last word) | PATH before the system's
cases=(
  "copy over a game's prefix|$scripts/wine-prefix-copy|"
  "copy over a folder that cannot be listed|$scripts/wine-prefix-copy|$work/failing-ls"
  "wine-run on a folder that cannot be listed|$scripts/wine-run|$work/failing-ls"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name command path_first <<<"$entry"
  folder=$work/${name// /-}
  make_game_prefix "$folder"
  before=$(listing "$folder")
  template=$work/template-${name// /-}
  if [ "$(basename "$command")" = wine-run ]; then
    PATH=${path_first:+$path_first:}$PATH BV_PREFIX_TEMPLATE=$template BV_WINE64=/bin/false DISPLAY=:99 \
      "$command" "$folder" notepad.exe 2>"$work/err"
  else
    PATH=${path_first:+$path_first:}$PATH BV_PREFIX_TEMPLATE=$template BV_WINE64=/bin/false \
      "$command" "$folder" 2>"$work/err"
  fi
  status=$?
  [ "$status" -ne 0 ] || fail "$name: accepted"
  grep -q "refusing" "$work/err" || fail "$name: no reason given: $(cat "$work/err")"
  [ "$(listing "$folder")" = "$before" ] || fail "$name: the folder changed"
  [ ! -e "$template" ] || fail "$name: a template was made for a refused folder"
  echo "refused and left alone: $name"
done
