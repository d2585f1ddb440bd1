# Shared conventions for the project's own targets.

set(QUENBY_WARNINGS -Wall -Wextra)
# CI turns warnings into errors, so that a warning cannot land unseen.
option(QUENBY_WERROR "Fail the build on a compiler warning in the project's own code" OFF)
if(QUENBY_WERROR)
  list(APPEND QUENBY_WARNINGS -Werror)
endif()
option(QUENBY_TEST_PCH "Precompile GoogleTest and the standard headers for each test executable" ON)
option(QUENBY_LIBRARY_PCH "Precompile the standard headers once for the program's libraries" ON)

# In a sanitizer tree the test programs' own sources leave out UBSan's checks
# on each use of a pointer: its alignment, null, the object's dynamic type
# (vptr) and the type of a function called through it. At the tests' -O0 no
# check is folded away, so these double a test object and cost about a fifth
# of its compile time; a null pointer in a test still stops it with ASan's
# report, the arithmetic, bounds and value checks stay, and the code under
# test (every library and program) keeps all of them.
set(QUENBY_TEST_SANITIZE_OPTIONS)
if(QUENBY_SANITIZE MATCHES "undefined")
  set(QUENBY_TEST_SANITIZE_OPTIONS -fno-sanitize=alignment,null,vptr,function)
endif()

# quenby_program_beside_lib(TARGET...): a program of bin/ that loads or links
# libraries of lib/ finds them relative to itself ($ORIGIN/../lib), in the
# build tree as in an installation, so that an installation or a copy works
# on any machine and for any user: never through the build folder, and never
# through the current folder (an empty run-path entry, which CMake's padding
# of a build run path for its rewrite at install leaves). The build's bin/
# and lib/ lie as installed, so the build links the installed run path.
function(quenby_program_beside_lib)
  foreach(_target ${ARGN})
    set_target_properties(${_target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN/../lib")
  endforeach()
endfunction()

# quenby_library(NAME [PUBLIC_INCLUDE dir...] [FOLDERS sub...] [EXCLUDE file...])
# A static library made of every .cpp file of the calling folder, or of the
# sub-folders named in FOLDERS (one library grouped by feature), but those
# named in EXCLUDE (relative to the calling folder).
function(quenby_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_INCLUDE;FOLDERS;EXCLUDE" ${ARGN})
  if(ARG_FOLDERS)
    set(_sources)
    foreach(_folder ${ARG_FOLDERS})
      file(GLOB _found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/*.cpp)
      if(NOT _found)
        message(FATAL_ERROR "quenby_library(${name}): no source in ${_folder}")
      endif()
      list(APPEND _sources ${_found})
    endforeach()
  else()
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(_excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_excluded})
  endforeach()
  add_library(${name} STATIC ${_sources})
  target_compile_options(${name} PRIVATE ${QUENBY_WARNINGS})
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDE})
  endif()
endfunction()

# The program that owns the test executables' shared precompiled header: a
# test executable's flags (position-independent executable, no optimisation,
# GoogleTest's definitions) with nothing to compile but the header itself.
function(quenby_test_pch_host)
  if(NOT QUENBY_TEST_PCH OR TARGET quenby_testpch)
    return()
  endif()
  add_executable(quenby_testpch ${PROJECT_SOURCE_DIR}/tests/support/pch/TestPchHost.cpp)
  target_compile_options(quenby_testpch PRIVATE ${QUENBY_WARNINGS} $<$<CONFIG:RelWithDebInfo,Release>:-O0>
                         ${QUENBY_TEST_SANITIZE_OPTIONS})
  target_precompile_headers(quenby_testpch PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestPch.h)
  target_link_libraries(quenby_testpch PRIVATE GTest::gtest)
  set_target_properties(quenby_testpch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
endfunction()

# quenby_test_fixture(NAME source... LIBRARIES lib... [BENCH])
# A fixture that several test programs share, compiled once into a static
# library of the calling folder that they link (a test program lists none of
# another folder's sources). It is compiled as the tests are (no
# optimisation, the tests' precompiled header) and linked only into test
# executables, so it is position independent as they are (-fPIE rather than
# a library's -fPIC: the precompiled header serves only the flags it was made
# with). BENCH: a benchmark links it too, so in a tree that builds the
# benchmarks it keeps the usual flags, as the code the benchmark measures.
function(quenby_test_fixture name)
  cmake_parse_arguments(ARG "BENCH" "" "LIBRARIES" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${QUENBY_WARNINGS})
  if(NOT ARG_BENCH OR NOT QUENBY_BUILD_BENCH)
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0> ${QUENBY_TEST_SANITIZE_OPTIONS} -fPIE)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    if(QUENBY_TEST_PCH)
      quenby_test_pch_host()
      target_precompile_headers(${name} REUSE_FROM quenby_testpch)
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES} quenby_testsupport GTest::gmock GTest::gtest)
endfunction()

# quenby_test_folder(LABEL lib... [EXCLUDE file...] [DESK [COSTS SUITE=SECONDS...]])
# One test executable per tests/ folder, made of every .cpp in it but those
# named in EXCLUDE (a fixture that other folders share goes into a library of
# its own, so that it is compiled once), labelled so that `ctest -L LABEL`
# runs one subsystem's tests.
function(quenby_test_folder label)
  cmake_parse_arguments(ARG "DESK" "" "EXCLUDE;COSTS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_excluded})
  endforeach()
  set(_exe test_${label})
  add_executable(${_exe} ${_sources})
  # Test code is straight-line checks: optimising it buys nothing and costs
  # nearly half the compile time of a test file. The code under test keeps
  # its flags.
  target_compile_options(${_exe} PRIVATE ${QUENBY_WARNINGS} $<$<CONFIG:RelWithDebInfo,Release>:-O0>
                         ${QUENBY_TEST_SANITIZE_OPTIONS})
  # GoogleTest and the standard headers every test uses, parsed once instead
  # of once per file. Every test executable is compiled with the same flags,
  # so one precompiled header serves them all rather than one per executable.
  if(QUENBY_TEST_PCH)
    quenby_test_pch_host()
    target_precompile_headers(${_exe} REUSE_FROM quenby_testpch)
  endif()
  target_link_libraries(${_exe} PRIVATE ${ARG_UNPARSED_ARGUMENTS} quenby_testsupport GTest::gmock GTest::gtest)
  set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  if(ARG_DESK)
    # DESK: tests that drive real X servers and programs at a person's pace,
    # each long enough to be a CTest test of its own. Each takes one of the
    # run's desks (cmake/QuenbyDesks.cmake), so that a few run beside each other and
    # no more: they wait far more than they compute, but a machine loaded
    # with too many would starve them.
    # NO_PRETTY_VALUES: a road named by its screen ("/Bare") keeps that name
    # without GoogleTest's "# GetParam() = ..." comment, whose spaces CTest's
    # timings file cannot hold: a road's time would never be read back.
    gtest_discover_tests(${_exe}
      DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES LABELS ${label} TIMEOUT 300 RESOURCE_GROUPS desks:1
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    quenby_desk_costs(${_exe} ${ARG_COSTS})
  else()
    quenby_discover_suites(${_exe} LABEL ${label} TIMEOUT 600 WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  endif()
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

# Called once every target is defined. Every library of the program whose
# sources are all C++ and which is compiled with the project's usual flags
# shares one precompiled header of standard headers (cmake/pch/LibraryPch.h)
# with `quenby_librarypch`, which owns it. The test folders' libraries are
# left out (they have the tests' header); so is any library with options or
# a symbol visibility of its own (generated code compiled with -w, say), since
# a precompiled header serves only the flags it was made with.
function(quenby_library_pch)
  if(NOT QUENBY_LIBRARY_PCH)
    return()
  endif()
  add_library(quenby_librarypch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/LibraryPchHost.cpp)
  target_compile_options(quenby_librarypch PRIVATE ${QUENBY_WARNINGS})
  target_precompile_headers(quenby_librarypch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/LibraryPch.h)
  get_target_property(_usual quenby_librarypch COMPILE_OPTIONS)
  _quenby_folders(${PROJECT_SOURCE_DIR} _dirs)
  foreach(_dir ${_dirs})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_dir})
    if(NOT _rel MATCHES "^(src|platform|outside)(/|$)")
      continue()
    endif()
    get_property(_targets DIRECTORY ${_dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t ${_targets})
      get_target_property(_type ${_t} TYPE)
      if(NOT _type MATCHES "^(STATIC|OBJECT|SHARED|MODULE)_LIBRARY$")
        continue()
      endif()
      get_target_property(_options ${_t} COMPILE_OPTIONS)
      if(NOT _options STREQUAL _usual)
        continue()
      endif()
      get_target_property(_visibility ${_t} CXX_VISIBILITY_PRESET)
      get_target_property(_inlines ${_t} VISIBILITY_INLINES_HIDDEN)
      if(_visibility OR _inlines)
        continue()
      endif()
      get_target_property(_own ${_t} PRECOMPILE_HEADERS)
      get_target_property(_reused ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
      if(_own OR _reused)
        continue()
      endif()
      get_target_property(_sources ${_t} SOURCES)
      set(_all_cxx TRUE)
      foreach(_source ${_sources})
        get_source_file_property(_lang ${_source} TARGET_DIRECTORY ${_t} LANGUAGE)
        get_source_file_property(_flags ${_source} TARGET_DIRECTORY ${_t} COMPILE_OPTIONS)
        if(_source MATCHES "\\.c$" OR _lang STREQUAL "C" OR _flags)
          set(_all_cxx FALSE)
        endif()
      endforeach()
      if(_all_cxx)
        target_precompile_headers(${_t} REUSE_FROM quenby_librarypch)
      endif()
    endforeach()
  endforeach()
endfunction()
