# Unity build: each target's sources compiled in batches, so that the heavy
# headers (the platform layer, GoogleTest) are parsed once per batch rather
# than once per file. Sources named in cmake/unity-alone.txt are compiled on
# their own: they define file-local helpers under names a neighbour uses too,
# or include headers (Xlib) whose macros would leak into the next file.

option(QUENBY_UNITY "Compile each target's sources in batches" ON)
# Sixteen rather than eight: a batch of the program's sources spends most of
# its time on the headers it parses, and a batch of tests half of it, so
# twice the sources per batch is about a third less compile time in all
# (docs/build-cost.md).
set(QUENBY_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")
# Targets whose sources still define file-local names that a neighbour
# defines too within sixteen keep batches of eight until those names differ:
# none at present.
set(QUENBY_UNITY_SMALL_BATCH_TARGETS "")
if(QUENBY_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QUENBY_UNITY_BATCH})
endif()

# Called once every target is defined. A source property belongs to a
# folder, and a few sources are compiled into targets of other folders too,
# so the property is set in every folder of the project.
function(_quenby_folders dir out)
  set(_all ${dir})
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subs})
    _quenby_folders(${_sub} _below)
    list(APPEND _all ${_below})
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

function(quenby_unity_alone_sources)
  if(NOT QUENBY_UNITY)
    return()
  endif()
  set(_list ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list})
  # A line is "path  # reason", or a path under a comment line that states
  # the reason for its group; a blank line ends the group. A source without
  # a reason has no business being out of its batch.
  file(READ ${_list} _text)
  string(REPLACE ";" "\\;" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_paths)
  set(_group "")
  foreach(_line IN LISTS _lines)
    string(STRIP "${_line}" _line)
    if(_line STREQUAL "")
      set(_group "")
    elseif(_line MATCHES "^#[ ]*(.*)$")
      set(_group "${CMAKE_MATCH_1}")
    else()
      set(_reason "${_group}")
      if(_line MATCHES "^([^#]*[^# ])[ ]*#[ ]*(.*)$")
        set(_line "${CMAKE_MATCH_1}")
        set(_reason "${CMAKE_MATCH_2}")
      endif()
      if(_reason STREQUAL "")
        message(FATAL_ERROR "cmake/unity-alone.txt names ${_line} without a reason")
      endif()
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${_line})
        message(FATAL_ERROR "cmake/unity-alone.txt names ${_line}, which does not exist")
      endif()
      list(APPEND _paths ${PROJECT_SOURCE_DIR}/${_line})
    endif()
  endforeach()
  _quenby_folders(${PROJECT_SOURCE_DIR} _dirs)
  set_source_files_properties(${_paths} DIRECTORY ${_dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  foreach(_t ${QUENBY_UNITY_SMALL_BATCH_TARGETS})
    if(TARGET ${_t} AND QUENBY_UNITY_BATCH GREATER 8)
      set_target_properties(${_t} PROPERTIES UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
endfunction()
