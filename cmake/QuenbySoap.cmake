# quenby_soapcpp2(INPUT LOG OUTDIR dir [OPTIONS ...] OUTPUTS ... [BYPRODUCTS ...])
# Runs soapcpp2 over an interface header into OUTDIR, quietly: its banner
# and file list go to a log that is shown only when it fails. Nothing
# generated is kept in the repository.
function(quenby_soapcpp2 input log)
  cmake_parse_arguments(ARG "" "OUTDIR" "OPTIONS;OUTPUTS;BYPRODUCTS" ${ARGN})
  file(MAKE_DIRECTORY ${ARG_OUTDIR})
  add_custom_command(
    OUTPUT ${ARG_OUTPUTS}
    BYPRODUCTS ${ARG_BYPRODUCTS}
    COMMAND sh -c "\"$0\" \"$@\" >${log} 2>&1 || { cat ${log}; exit 1; }"
            ${SOAPCPP2} ${ARG_OPTIONS} -d${ARG_OUTDIR} ${input}
    DEPENDS ${input}
    WORKING_DIRECTORY ${ARG_OUTDIR}
    COMMENT "soapcpp2 ${input}"
    VERBATIM)
endfunction()

# quenby_soap_generated_sources(FILE...): soapcpp2's output compiled as
# generated code: each file a large unit of its own rather than a member of
# a unity batch, and without warnings, which are not ours to fix. A
# sanitizer tree compiles it without the instrumentation and unoptimised:
# the sanitizers are there for the project's own code (the SOAP runtime
# that parses the wire is an uninstrumented system library anyway), and
# the client API's serializers instrumented at -O1 cost about nine times the
# compile time of plain code at -O0.
function(quenby_soap_generated_sources)
  set(_options -w)
  if(QUENBY_SANITIZE)
    list(APPEND _options -fno-sanitize=all -O0)
  endif()
  set_source_files_properties(${ARGN} PROPERTIES
    GENERATED TRUE
    SKIP_UNITY_BUILD_INCLUSION TRUE
    COMPILE_OPTIONS "${_options}")
endfunction()
