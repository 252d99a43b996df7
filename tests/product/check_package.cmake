# Builds the Debian packages, unpacks the program's package into a staging
# root and runs the unpacked program through one conversion.
# Variables: BUILD_DIR, WORK_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run_step("Packaging" cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
file(GLOB program_package ${WORK_DIR}/packages/tempconv_*.deb)
list(LENGTH program_package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "Expected one program package, found: ${program_package}")
endif()
run_step("Unpacking" dpkg -x ${program_package} ${WORK_DIR}/root)
if(NOT EXISTS ${WORK_DIR}/root/usr/share/man/man1/tempconv.1)
  message(FATAL_ERROR "The package lacks its manual page")
endif()

file(WRITE ${WORK_DIR}/answers "C\n100\n")
execute_process(COMMAND ${WORK_DIR}/root/usr/bin/tempconv
  INPUT_FILE ${WORK_DIR}/answers OUTPUT_VARIABLE output RESULT_VARIABLE status)
string(FIND "${output}" "\nYour new temperature is 212 degrees °F\n" result_line)
if(NOT status EQUAL 0 OR result_line EQUAL -1)
  message(FATAL_ERROR "The packaged program answered (status ${status}):\n${output}")
endif()
