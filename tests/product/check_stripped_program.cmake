# Strips a copy of the program as the Debian packages strip theirs (its
# symbols, .comment and .note) and checks that a failure report of the
# stripped copy still names the functions, from the minimal symbol table,
# without source lines; and with the build's debug file beside it, which its
# debug link names, names source lines again.
# Variables: PROGRAM, STRIP, OBJCOPY, WORK_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(stripped ${WORK_DIR}/tempconv)
file(COPY_FILE ${PROGRAM} ${stripped})
run_step("Stripping" ${STRIP} --remove-section=.comment --remove-section=.note ${stripped})

execute_process(COMMAND ${OBJCOPY} --dump-section .gnu_debugdata=${WORK_DIR}/table.xz ${stripped}
  ${WORK_DIR}/copy RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Stripping removed the minimal symbol table:\n${errors}")
endif()

# report_of_invalid_input(<result>): the stripped copy's failure report for
# a line that is not UTF-8, with the short backtrace.
function(report_of_invalid_input result)
  execute_process(COMMAND printf "\\377\\n"
    COMMAND ${CMAKE_COMMAND} -E env TEMPCONV_BACKTRACE=1 ${stripped}
    OUTPUT_QUIET ERROR_VARIABLE report RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;101")
    message(FATAL_ERROR "The stripped program ended with ${statuses}, not 101:\n${report}")
  endif()
  set(${result} "${report}" PARENT_SCOPE)
endfunction()

report_of_invalid_input(report)
if(NOT report MATCHES "\n   0: tempconv::expect_success\\(" OR NOT report MATCHES
   "\n   [0-9]: void tempconv::run_dialogue<" OR report MATCHES "\n +at ")
  message(FATAL_ERROR "Without its debug file, the report should name the functions only:\n${report}")
endif()

file(COPY_FILE ${PROGRAM}.debug ${stripped}.debug)
report_of_invalid_input(report)
if(NOT report MATCHES "\n   [0-9]: void tempconv::run_dialogue<[^\n]*\n +at src/conversation/dialogue\\.hpp:[0-9]+\n")
  message(FATAL_ERROR "With its debug file, the report should name functions and source lines:\n${report}")
endif()
