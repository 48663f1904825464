# Shout cost (the time a shout takes beyond its fixed pauses) on the fake
# desktop and under Wine, and the time from a hotkey press to the game's chat.
if(WIN32)
  add_executable(shout_cost_wine ${CMAKE_CURRENT_LIST_DIR}/shout/shout_cost_wine.cpp)
  target_link_libraries(shout_cost_wine PRIVATE bv_shout bv_win32 bv_warnings)
  # The floor of any low-level keyboard hook, for what typing costs.
  add_executable(empty_hook ${CMAKE_CURRENT_LIST_DIR}/shout/empty_hook.cpp)
  target_link_libraries(empty_hook PRIVATE bv_warnings)
  if(MINGW)
    target_link_options(empty_hook PRIVATE -municode)
  endif()
else()
  add_executable(shout_cost_fake ${CMAKE_CURRENT_LIST_DIR}/shout/shout_cost_fake.cpp)
  target_link_libraries(shout_cost_fake PRIVATE bv_shout bv_fake bv_warnings)

  # Presses keys on an X display and says when, on the clock Wine's programs
  # read too. Without libXtst the hotkey benchmark is skipped.
  find_library(BV_XTST_LIBRARY Xtst)
  find_library(BV_X11_LIBRARY X11)
  find_path(BV_XTEST_INCLUDE X11/extensions/XTest.h)
  if(BV_XTST_LIBRARY AND BV_X11_LIBRARY AND BV_XTEST_INCLUDE)
    add_executable(shout_xtest_press ${CMAKE_CURRENT_LIST_DIR}/shout/xtest_press.cpp)
    target_include_directories(shout_xtest_press PRIVATE ${BV_XTEST_INCLUDE})
    target_link_libraries(shout_xtest_press PRIVATE ${BV_XTST_LIBRARY} ${BV_X11_LIBRARY} bv_warnings)
  else()
    message(STATUS "libXtst not found: the hotkey-to-chat benchmark will be skipped")
  endif()
endif()
