# Start-up, footprint and idle of brelvox.exe under Wine (bench/run-startup):
# a minimal Win32 program to measure it against, and the probe that starts,
# times, reads and drives both from inside the Wine prefix.
if(WIN32)
  add_executable(bench_minimal_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/startup/minimal_window.cpp)
  target_link_libraries(bench_minimal_window PRIVATE bv_warnings)

  add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup/startup_probe.cpp)
  target_include_directories(startup_probe PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(startup_probe PRIVATE psapi bv_warnings)
endif()
