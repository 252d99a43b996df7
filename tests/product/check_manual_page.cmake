# Renders the manual page with every groff warning enabled and, where mandoc
# is at hand, checks it with mandoc's linter (any diagnostic of either fails
# the check); then checks that every line the program prints in a session
# with each of its messages appears in the page as it stands.
# Variables: MANUAL_PAGE, PROGRAM, WORK_DIR, MANDOC (optional).
if(MANDOC)
  execute_process(COMMAND ${MANDOC} -Tlint ${MANUAL_PAGE}
    RESULT_VARIABLE status OUTPUT_VARIABLE diagnostics ERROR_VARIABLE diagnostics)
  if(NOT status EQUAL 0 OR NOT diagnostics STREQUAL "")
    message(FATAL_ERROR "mandoc -Tlint (status ${status}):\n${diagnostics}")
  endif()
endif()
execute_process(COMMAND groff -ww -man -Tutf8 -P-cbou ${MANUAL_PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE diagnostics)
if(NOT status EQUAL 0 OR NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "groff (status ${status}):\n${diagnostics}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO")
  string(FIND "${page}" "\n${section}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The rendered page has no ${section} section")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/answers "c\nC\nten\nC\n100\n")
execute_process(COMMAND ${PROGRAM} INPUT_FILE ${WORK_DIR}/answers OUTPUT_VARIABLE session)
string(REPLACE "\n" ";" session_lines "${session}")
foreach(line IN LISTS session_lines)
  string(FIND "${page}" "${line}\n" found)
  if(NOT line STREQUAL "" AND found EQUAL -1)
    message(FATAL_ERROR "The page does not show the program's line: ${line}")
  endif()
endforeach()
