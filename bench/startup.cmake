# Start-up, footprint and idle of brelvox.exe under Wine (bench/run-startup):
# the floor that shows the same window in plain Win32, a minimal program that
# shows one window, for scale, and the probe that starts, times, reads and
# drives them from inside the Wine prefix.
if(WIN32)
  add_executable(bench_minimal_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/startup/minimal_window.cpp)
  target_link_libraries(bench_minimal_window PRIVATE bv_warnings)

  # Linked as brelvox.exe is: the same delay-loaded libraries, the same
  # sections aligned to pages in the file.
  add_executable(bench_floor_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/startup/floor_window.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/startup/floor_window.rc)
  target_include_directories(bench_floor_window PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/app/res)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/startup/floor_window.rc PROPERTIES
                              OBJECT_DEPENDS "${BV_RESOURCE_FILES}")
  target_link_libraries(bench_floor_window PRIVATE bv_version bv_warnings comctl32 uuid)
  bv_link_delay_loaded(bench_floor_window shell32 ole32 oleaut32)
  if(MSVC)
    target_link_options(bench_floor_window PRIVATE /MANIFEST:NO /FILEALIGN:4096)
  elseif(MINGW)
    target_link_options(bench_floor_window PRIVATE -Wl,--file-alignment,4096)
  endif()

  add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup/startup_probe.cpp)
  target_include_directories(startup_probe PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(startup_probe PRIVATE psapi bv_warnings)
endif()
