# Shared conventions for the project's own targets.

set(QUENBY_WARNINGS -Wall -Wextra)

# quenby_library(NAME DIR [PUBLIC_INCLUDE dir...])
# A static library made of every .cpp file of the calling folder.
function(quenby_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_INCLUDE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_sources})
  target_compile_options(${name} PRIVATE ${QUENBY_WARNINGS})
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDE})
  endif()
endfunction()

# quenby_test_folder(LABEL lib...)
# One test executable per tests/ folder, made of every .cpp in it, labelled
# so that `ctest -L LABEL` runs one subsystem's tests.
function(quenby_test_folder label)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_exe test_${label})
  add_executable(${_exe} ${_sources})
  target_compile_options(${_exe} PRIVATE ${QUENBY_WARNINGS})
  target_link_libraries(${_exe} PRIVATE ${ARGN} quenby_testsupport GTest::gmock GTest::gtest)
  set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${_exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} TIMEOUT 300
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# Adds every immediate sub-folder of the calling folder that has a CMakeLists.txt.
# Folders named in EXCLUDE are left out.
function(quenby_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    get_filename_component(_name ${_child} NAME)
    if(_name IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()
