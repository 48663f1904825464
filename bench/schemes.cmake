if(NOT WIN32)
  add_executable(scheme_list_bench ${CMAKE_CURRENT_LIST_DIR}/schemes/scheme_list_bench.cpp)
  target_link_libraries(scheme_list_bench PRIVATE bv_settings bv_posix bv_warnings)
endif()
