# Strips a copy of the program as the Debian packages strip theirs (its
# symbols, .comment and .note) and checks that a failure report of the
# stripped copy still names the functions, from the minimal symbol table,
# without source lines; and with the build's debug file beside it, which its
# debug link names, names source lines again.
# Variables: PROGRAM, STRIP, OBJCOPY, WORK_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/report_checks.cmake)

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

report_of_invalid_input(${stripped} report)
expect_function_names_only("${report}")

file(COPY_FILE ${PROGRAM}.debug ${stripped}.debug)
report_of_invalid_input(${stripped} report)
expect_source_lines("${report}")
