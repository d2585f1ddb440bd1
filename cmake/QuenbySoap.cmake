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
