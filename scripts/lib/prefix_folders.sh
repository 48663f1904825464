# Sourced by the scripts that make Wine prefixes: which folders they may
# fill or remove. Only a folder that does not exist, is empty, or was made
# by them (it holds the mark .bv-made) is ever touched; a game's prefix is
# never one of them. A folder whose entries cannot be listed is not empty.

bv_made_mark=.bv-made

bv_listing() {  # FOLDER: its entries, one a line; fails where they cannot be listed
  [ -d "$1" ] && ls -A -- "$1"
}

bv_empty_folder() {  # FOLDER: a folder whose listing worked and shows nothing
  local entries
  entries=$(bv_listing "$1") && [ -z "$entries" ]
}

bv_holds_only_our_mark() {  # FOLDER: made by us and not filled yet
  local entries
  entries=$(bv_listing "$1") && [ "$entries" = "$bv_made_mark" ]
}

bv_made_by_us_or_new() {  # FOLDER
  [ ! -e "$1" ] && [ ! -L "$1" ] && return 0
  [ -f "$1/$bv_made_mark" ] || bv_empty_folder "$1"
}
