# What the tests of an installed or stripped program ask of its failure
# report for a line that is not UTF-8, with the short backtrace.

# report_of_invalid_input(<program> <result>): the report itself.
function(report_of_invalid_input program result)
  execute_process(COMMAND printf "\\377\\n"
    COMMAND ${CMAKE_COMMAND} -E env TEMPCONV_BACKTRACE=1 ${program}
    OUTPUT_QUIET ERROR_VARIABLE report RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;101")
    message(FATAL_ERROR "${program} ended with ${statuses}, not 101:\n${report}")
  endif()
  set(${result} "${report}" PARENT_SCOPE)
endfunction()

# Without debug information the minimal symbol table names the functions,
# with no source lines.
function(expect_function_names_only report)
  if(NOT report MATCHES "\n   0: tempconv::expect_success\\(" OR NOT report MATCHES
     "\n   [0-9]: void tempconv::run_dialogue<" OR report MATCHES "\n +at ")
    message(FATAL_ERROR "Without its debug file, the report should name the functions only:\n${report}")
  endif()
endfunction()

function(expect_source_lines report)
  if(NOT report MATCHES "\n   [0-9]: void tempconv::run_dialogue<[^\n]*\n +at src/conversation/dialogue\\.hpp:[0-9]+\n")
    message(FATAL_ERROR "With its debug file, the report should name functions and source lines:\n${report}")
  endif()
endfunction()
