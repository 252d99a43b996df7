# Unpacks the Debian packages that `make package` built (dpkg-buildpackage)
# into a scratch root as dpkg would install them, and uses what they hold:
# the program through pipes (a conversion; a failure report that names
# functions from the program's own minimal symbol table, and also source
# lines once its debug file is found), and the library from two consumers,
# one through find_package(tempconv), one through its pkg-config file.
# Variables: PACKAGE_DIR, WORK_DIR, CONSUMER_DIR, CXX_COMPILER, MULTIARCH, README.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/report_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${root})
foreach(package tempconv_ tempconv-dev_ tempconv-dbgsym_)
  file(GLOB package_file ${PACKAGE_DIR}/${package}*.deb)
  list(LENGTH package_file count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one ${package}*.deb in ${PACKAGE_DIR}, found: ${package_file}")
  endif()
  run_step("Unpacking ${package_file}" dpkg --extract ${package_file} ${root})
endforeach()

set(libdir ${root}/usr/lib/${MULTIARCH})
foreach(installed usr/bin/tempconv usr/share/man/man1/tempconv.1.gz
                  usr/share/doc/tempconv/copyright usr/share/doc/tempconv-dev/copyright
                  usr/include/tempconv/number_text.hpp
                  usr/lib/${MULTIARCH}/libtempconv_number_text.a
                  usr/lib/${MULTIARCH}/cmake/tempconv/tempconvConfig.cmake
                  usr/lib/${MULTIARCH}/pkgconfig/tempconv.pc)
  if(NOT EXISTS ${root}/${installed})
    message(FATAL_ERROR "The packages lack ${installed}")
  endif()
endforeach()

# Through pipes both ways: printf | tempconv | (this script).
set(program ${root}/usr/bin/tempconv)
execute_process(COMMAND printf "C\\n100\\n" COMMAND ${program}
  OUTPUT_VARIABLE output RESULTS_VARIABLE statuses)
set(prompt "Please enter a scale to convert from- Farenheit (F) or Celsius (C)\n")
set(dialogue "Welcome to Vorla's Temperature Converter! 0u0!\n${prompt}Please enter a temperature\nYour new temperature is 212 degrees °F\n${prompt}")
if(NOT statuses STREQUAL "0;0" OR NOT output STREQUAL dialogue)
  message(FATAL_ERROR "The packaged program answered (status ${statuses}):\n${output}")
endif()

report_of_invalid_input(${program} report)
expect_function_names_only("${report}")

# The debug file lies where its build ID puts it under /usr/lib/debug, which
# libbacktrace looks up there only; in the scratch root it is reached through
# the program's debug link instead, by the same name.
execute_process(COMMAND readelf --notes ${program} OUTPUT_VARIABLE notes)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "The packaged program has no build ID:\n${notes}")
endif()
set(debug_file ${root}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
if(NOT EXISTS ${debug_file})
  message(FATAL_ERROR "The debug package lacks ${debug_file}")
endif()
file(MAKE_DIRECTORY ${root}/usr/bin/.debug)
file(CREATE_LINK ${debug_file} ${root}/usr/bin/.debug/${CMAKE_MATCH_2}.debug SYMBOLIC)
report_of_invalid_input(${program} report)
file(REMOVE_RECURSE ${root}/usr/bin/.debug)
expect_source_lines("${report}")

# The library from its CMake package in the scratch root, in the consumer's
# every form, the README's example among them.
build_and_run_consumers(${root}/usr ${WORK_DIR}/cmake_consumer)

# The library through its pkg-config file, found by its own place in the root.
build_and_run_pkg_config_consumer(pkg_config_consumer
  ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_SYSROOT_DIR
    PKG_CONFIG_LIBDIR=${libdir}/pkgconfig pkg-config)
