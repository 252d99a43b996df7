# Installs the build into a staging prefix, checks the installed layout, then
# configures, builds and runs a separate project against it.
# Variables: BUILD_DIR, WORK_DIR, CONSUMER_DIR, CXX_COMPILER.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run_step("Installing" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(installed bin/tempconv share/man/man1/tempconv.1 include/tempconv/number_text.hpp
                  lib/cmake/tempconv/tempconvConfig.cmake lib/cmake/tempconv/tempconvConfigVersion.cmake)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "The installation lacks ${installed}")
  endif()
endforeach()

run_step("Configuring the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_PREFIX_PATH=${prefix})
run_step("Building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run_step("Running the consumer" ${WORK_DIR}/build/consumer)
