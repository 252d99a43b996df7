# Installs the build into a staging prefix, checks the installed layout, then
# configures, builds and runs a separate project against it, the README's
# library example among its programs.
# Variables: BUILD_DIR, WORK_DIR, LIBDIR (the library directory under the
# prefix), CONSUMER_DIR, CXX_COMPILER, CXX_FLAGS, README.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run_step("Installing" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(installed bin/tempconv share/man/man1/tempconv.1
                  ${LIBDIR}/cmake/tempconv/tempconvConfig.cmake
                  ${LIBDIR}/cmake/tempconv/tempconvConfigVersion.cmake)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "The installation lacks ${installed}")
  endif()
endforeach()

# The public surface is one header; the library's inside stays out.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT headers STREQUAL "tempconv/number_text.hpp")
  message(FATAL_ERROR "The installed headers are [${headers}], not [tempconv/number_text.hpp]")
endif()

build_and_run_consumers(${prefix} ${WORK_DIR}/build)

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target dangling_view
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0 OR NOT output MATCHES "use of deleted function|call to deleted member function")
  message(FATAL_ERROR "A view of a temporary NumberText compiled, or failed for another reason:\n${output}")
endif()
