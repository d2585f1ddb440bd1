# The desks the end-to-end roads run at. A road takes one (RESOURCE_GROUPS
# desks:1): its own X server, window manager, client and folders, nothing
# shared with the road beside it. CTest runs at most this many roads at once,
# in any run of the build tree, whatever its -j; the unit suites beside them
# are held only by -j. The roads wait at a person's pace far more than they
# compute, so a few at once keep two cores busy without starving any.
set(QUENBY_E2E_DESKS 6 CACHE STRING "How many end-to-end roads CTest runs at once")
if(NOT QUENBY_E2E_DESKS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "QUENBY_E2E_DESKS must be a whole number of desks, at least 1 (not \"${QUENBY_E2E_DESKS}\")")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/desks.json CONTENT
"{\"version\": {\"major\": 1, \"minor\": 0},
 \"local\": [{\"desks\": [{\"id\": \"desk\", \"slots\": ${QUENBY_E2E_DESKS}}]}]}
")
# ctest reads it from the build tree's top CTestTestfile unless a run names
# another (--resource-spec-file).
set(CTEST_RESOURCE_SPEC_FILE ${PROJECT_BINARY_DIR}/desks.json)

# quenby_desk_costs(TARGET SUITE=SECONDS...): how long the named suites' roads
# take, for a run that has no timings of its own yet (a fresh tree). CTest
# starts the costliest first, so that the longest road does not start last
# and leave the other desks idle while it runs alone. A suite the program no
# longer has is passed over.
function(quenby_desk_costs target)
  set(_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_costs.cmake")
  set(_text "")
  foreach(_entry ${ARGN})
    if(NOT _entry MATCHES "^([A-Za-z0-9_]+)=([0-9]+)$")
      message(FATAL_ERROR "quenby_desk_costs(${target}): \"${_entry}\" is not SUITE=SECONDS")
    endif()
    string(APPEND _text "  if(_test MATCHES [=[^${CMAKE_MATCH_1}\\.]=])\n"
                        "    set_tests_properties(\"\${_test}\" PROPERTIES COST ${CMAKE_MATCH_2})\n"
                        "  endif()\n")
  endforeach()
  # Read after the discovered tests' own file, whose list it walks.
  file(WRITE "${_script}" "foreach(_test IN LISTS ${target}_TESTS)\n${_text}endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_script}")
endfunction()
