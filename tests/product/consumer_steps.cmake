# build_and_run_consumers(<prefix> <build dir>): the consumer project of
# CONSUMER_DIR configured against the library installed under <prefix>, built
# in <build dir>, and each of its programs run, the README's library example
# (its first C++ block, taken verbatim) among them.
# The consumer is compiled with CXX_FLAGS, as the library was (a library built
# against libc++ serves only code built against libc++).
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
