# Runs a whole dialogue, every kind of answer in it, under valgrind memcheck
# to a normal end of input: no memory error and no leak may be found.
# Variables: VALGRIND, PROGRAM, WORK_DIR.
file(MAKE_DIRECTORY ${WORK_DIR})
string(REPEAT " " 10000 long_padding)
file(WRITE ${WORK_DIR}/answers
  "x\nC\n100\nF\n98.6\nC\nabc\n\n${long_padding}F\n-40\n"
  " \xC2\xA0C\r\n-273.15\nF\ninf\nC\nNaN\nC\n38000000000000000000000000000000000000\n"
  "F\n0.000000000000000000000000000000000000000000001\nC\n1e-45\nF\n")
execute_process(
  COMMAND ${VALGRIND} --quiet --error-exitcode=1 --leak-check=full
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible
    ${PROGRAM}
  INPUT_FILE ${WORK_DIR}/answers
  OUTPUT_VARIABLE output ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "memcheck (status ${status}):\n${diagnostics}")
endif()
string(FIND "${output}" "Your new temperature is 212 degrees °F\n" converted)
if(converted EQUAL -1)
  message(FATAL_ERROR "The dialogue under memcheck did not convert:\n${output}")
endif()
