# bv_link_delay_loaded(TARGET lib...): TARGET links the system libraries so
# that each DLL is loaded at the first call into it rather than with the
# program. MSVC does this with /DELAYLOAD; for MinGW-w64 a delay-import
# library is made from the toolchain's own import library (its symbols,
# through dlltool), and the C runtime's __delayLoadHelper2 does the loading.
function(bv_link_delay_loaded target)
  if(MSVC)
    foreach(lib IN LISTS ARGN)
      target_link_libraries(${target} PUBLIC ${lib})
      target_link_options(${target} INTERFACE /DELAYLOAD:${lib}.dll)
    endforeach()
    target_link_libraries(${target} PUBLIC delayimp)
    return()
  endif()
  # 32-bit MinGW: dlltool's delay-import thunks for stdcall functions jump
  # to address 0 under Wine; those libraries are linked as usual there.
  if(NOT MINGW OR NOT CMAKE_DLLTOOL OR NOT CMAKE_NM OR NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_link_libraries(${target} PUBLIC ${ARGN})
    return()
  endif()
  set(prefix "__imp_")
  foreach(lib IN LISTS ARGN)
    set(out ${CMAKE_BINARY_DIR}/delay-load/lib${lib}_delay.a)
    if(NOT EXISTS ${out})
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${lib}.a
                      OUTPUT_VARIABLE import_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${CMAKE_NM} ${import_lib} OUTPUT_VARIABLE symbols ERROR_QUIET)
      string(REGEX MATCHALL " I ${prefix}[^\n]+" imports "${symbols}")
      set(def "LIBRARY ${lib}.dll\nEXPORTS\n")
      set(seen)
      foreach(line IN LISTS imports)
        string(REPLACE " I ${prefix}" "" name "${line}")
        if(NOT name IN_LIST seen)
          list(APPEND seen ${name})
          string(APPEND def "${name}\n")
        endif()
      endforeach()
      if(NOT seen)
        message(FATAL_ERROR "no imports found in ${import_lib} for a delay-loaded ${lib}.dll")
      endif()
      file(WRITE ${CMAKE_BINARY_DIR}/delay-load/${lib}.def "${def}")
      execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${CMAKE_BINARY_DIR}/delay-load/${lib}.def
                              --dllname ${lib}.dll --output-delaylib ${out}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "dlltool could not make the delay-import library of ${lib}.dll")
      endif()
    endif()
    target_link_libraries(${target} PUBLIC ${out})
  endforeach()
endfunction()
