# Shared by both MinGW-w64 toolchains. The posix thread model is the one
# GoogleTest needs; every runtime is linked statically so that the program
# needs no DLL beside the system's.
set(CMAKE_C_COMPILER   ${BV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${BV_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${BV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The release program carries no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
