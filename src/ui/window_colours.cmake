# The window's colours that its built-in pages wear too, as #rrggbb: written
# here only. src/CMakeLists.txt puts them into the pages
# (app/res/pages/*.htm.in) and into window_colours.h, where the window reads
# them as COLORREFs.
set(kWhite "#ffffff")
set(kHintText "#137cae")
set(kSchemeListBack "#2b6ce6")
