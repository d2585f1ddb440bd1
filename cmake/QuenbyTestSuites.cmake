# One CTest test per GoogleTest suite of a test program.
#
# A test program starts in a tenth of a second or more (its static set-up, and
# under the sanitizers their run-time and the leak check at exit), while most
# of its tests take a few milliseconds: run one process per test and the
# starts cost more than the tests. One process per suite keeps the suites
# apart, lets `ctest -R Suite` and labels choose as before, and lets CTest
# spread the suites over the cores. A failing suite's output names the tests
# that failed; run one alone with the program's --gtest_filter. A suite whose
# tests all skipped themselves passes (its output says so).
#
# The suites are listed when CTest runs, from the program as built (as
# gtest_discover_tests does in its PRE_TEST mode), so a build never runs the
# program it has just made.

set(_QUENBY_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# quenby_discover_suites(TARGET LABEL label TIMEOUT seconds WORKING_DIRECTORY dir)
function(quenby_discover_suites target)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;WORKING_DIRECTORY" "" ${ARGN})
  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(_include "${_base}_suites_include.cmake")
  set(_list "${_base}_suites.cmake")
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(_exe \"$<TARGET_FILE:${target}>\")
if(EXISTS \"\${_exe}\")
  if(NOT EXISTS \"${_list}\" OR \"\${_exe}\" IS_NEWER_THAN \"${_list}\"
     OR \"${_QUENBY_SUITES_SCRIPT}\" IS_NEWER_THAN \"${_list}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\"
      -DQUENBY_SUITES_EXE=\${_exe}
      -DQUENBY_SUITES_OUT=${_list}
      -DQUENBY_SUITES_LABEL=${ARG_LABEL}
      -DQUENBY_SUITES_TIMEOUT=${ARG_TIMEOUT}
      -DQUENBY_SUITES_WORKDIR=${ARG_WORKING_DIRECTORY}
      -P \"${_QUENBY_SUITES_SCRIPT}\"
      RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR \"Could not list the suites of \${_exe}\")
    endif()
  endif()
  include(\"${_list}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()

# Script mode: lists the suites of QUENBY_SUITES_EXE into QUENBY_SUITES_OUT.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED QUENBY_SUITES_EXE)
  execute_process(COMMAND "${QUENBY_SUITES_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${QUENBY_SUITES_WORKDIR}"
    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc TIMEOUT 120)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${QUENBY_SUITES_EXE} --gtest_list_tests failed (${_rc}):\n${_out}${_err}")
  endif()
  string(REPLACE ";" "\\;" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_script "")
  foreach(_line IN LISTS _lines)
    # A suite's line starts at the first column ("Suite." or, for typed and
    # parameterised suites, "Prefix/Suite." and a comment); its tests follow
    # indented.
    if(_line MATCHES "^([^ #][^ ]*)\\.")
      set(_suite "${CMAKE_MATCH_1}")
      if(_suite MATCHES "^DISABLED_")
        continue()
      endif()
      # Named after the program's label too: two programs may each have a
      # suite of the same name.
      set(_name "${QUENBY_SUITES_LABEL}:${_suite}")
      string(APPEND _script
        "add_test([=[${_name}]=] [=[${QUENBY_SUITES_EXE}]=] [=[--gtest_filter=${_suite}.*]=])\n"
        "set_tests_properties([=[${_name}]=] PROPERTIES LABELS [=[${QUENBY_SUITES_LABEL}]=]"
        " TIMEOUT ${QUENBY_SUITES_TIMEOUT} WORKING_DIRECTORY [=[${QUENBY_SUITES_WORKDIR}]=])\n")
    endif()
  endforeach()
  file(WRITE "${QUENBY_SUITES_OUT}" "${_script}")
endif()
