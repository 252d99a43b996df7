# build_and_run_consumers(<prefix> <build dir>): the consumer project of
# CONSUMER_DIR configured against the library installed under <prefix>, built
# in <build dir>, and each of its programs run, the README's library example
# (its first C++ block, taken verbatim) among them. And one for pkg-config
# (below). Consumers are compiled with CXX_FLAGS, as the library was (a
# library built against libc++ serves only code built against libc++).
# Variables: CONSUMER_DIR, CXX_COMPILER, CXX_FLAGS, README, WORK_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

function(build_and_run_consumers prefix build)
  file(READ ${README} readme)
  string(REGEX MATCH "```cpp\n([^`]*)```" example_block "${readme}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "${README} has no C++ example")
  endif()
  file(WRITE ${WORK_DIR}/readme_example.cpp "${CMAKE_MATCH_1}")

  run_step("Configuring the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${build}
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix} -DREADME_EXAMPLE=${WORK_DIR}/readme_example.cpp)
  run_step("Building the consumer" ${CMAKE_COMMAND} --build ${build})
  foreach(program consumer static_consumer shared_consumer readme_example)
    run_step("Running ${program}" ${build}/${program})
  endforeach()
endfunction()

# build_and_run_pkg_config_consumer(<name> <pkg-config command>...): the
# consumer's plain program built with the flags that the pkg-config command
# gives for tempconv, as the README's one-line build does, into
# WORK_DIR/<name>, and run; the flags go into <name>_FLAGS in the caller.
function(build_and_run_pkg_config_consumer name)
  execute_process(COMMAND ${ARGN} --cflags --libs tempconv
    OUTPUT_VARIABLE flags RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config failed (${status}):\n${errors}")
  endif()
  set(${name}_FLAGS "${flags}" PARENT_SCOPE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(build_flags UNIX_COMMAND "${CXX_FLAGS}")
  run_step("Building ${name}" ${CXX_COMPILER} -std=c++23 ${build_flags}
    ${CONSUMER_DIR}/consumer.cpp ${CONSUMER_DIR}/checks.cpp ${flags} -o ${WORK_DIR}/${name})
  run_step("Running ${name}" ${WORK_DIR}/${name})
endfunction()
