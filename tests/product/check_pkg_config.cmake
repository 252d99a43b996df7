# The installed pkg-config file finds the library wherever the tree lands:
# installed under a scratch prefix, and staged with DESTDIR for a prefix that
# does not exist. Each time the consumer's program is built with the flags it
# gives and run, and the flags name the tree where it lies.
# Variables: BUILD_DIR, WORK_DIR, LIBDIR, CONSUMER_DIR, CXX_COMPILER, CXX_FLAGS, PKG_CONFIG.
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# consumer_from_tree(<name> <tree>): the consumer built through the
# pkg-config file under <tree>, which alone is searched.
function(consumer_from_tree name tree)
  build_and_run_pkg_config_consumer(${name}
    ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_SYSROOT_DIR
      PKG_CONFIG_LIBDIR=${tree}/${LIBDIR}/pkgconfig ${PKG_CONFIG})
  if(NOT "${${name}_FLAGS}" MATCHES "^-I${tree}/[^ ]+ -L${tree}/[^ ]+ -ltempconv_number_text$")
    message(FATAL_ERROR "pkg-config gave \"${${name}_FLAGS}\" for the tree under ${tree}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
run_step("Installing under ${prefix}" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
consumer_from_tree(prefix_consumer ${prefix})

set(stage ${WORK_DIR}/stage)
run_step("Staging for /opt/tempconv" ${CMAKE_COMMAND} -E env DESTDIR=${stage}
  ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/tempconv)
consumer_from_tree(staged_consumer ${stage}/opt/tempconv)
