# The library as the tempconv-dev package installs it, used by the consumer
# through its CMake package and through its pkg-config file, with nothing
# but the system's own search paths.
# Variables: WORK_DIR, CONSUMER_DIR, CXX_COMPILER, README.
include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

file(REMOVE_RECURSE ${WORK_DIR}/system_library)
file(MAKE_DIRECTORY ${WORK_DIR}/system_library)
set(WORK_DIR ${WORK_DIR}/system_library)
build_and_run_consumers(/usr ${WORK_DIR}/cmake_consumer)
build_and_run_pkg_config_consumer(pkg_config_consumer pkg-config)
