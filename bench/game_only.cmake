# Hotkeys that belong to the game: from the game's window coming to the
# foreground to its hotkeys registered, and back, under Wine.
if(WIN32)
  add_executable(game_only_latency_wine ${CMAKE_CURRENT_LIST_DIR}/game_only/foreground_latency_wine.cpp
                 ${PROJECT_SOURCE_DIR}/tests/win32/foreground/desk_windows.cpp
                 ${PROJECT_SOURCE_DIR}/tests/win32/window_thread.cpp)
  target_include_directories(game_only_latency_wine PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(game_only_latency_wine PRIVATE bv_ui bv_win32 bv_warnings)
endif()
