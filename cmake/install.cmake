# Installation: the program with its manual page, and the number_text library
# with its public header and a CMake package, so that another project can write
#   find_package(tempconv) and target_link_libraries(app tempconv::number_text)
# and then #include <tempconv/number_text.hpp>.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TEMPCONV_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tempconv)

install(TARGETS tempconv
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/man/tempconv.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# A system library directory is shared, so the archive carries the project name.
set_property(TARGET number_text PROPERTY OUTPUT_NAME tempconv_number_text)

# The archive and its one public header, tempconv/number_text.hpp; the
# library's inside is compiled into the archive and not installed.
install(TARGETS number_text EXPORT tempconvTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT tempconvTargets
  NAMESPACE tempconv::
  DESTINATION ${TEMPCONV_CMAKE_PACKAGE_DIR} COMPONENT development)

set(package_config_template ${PROJECT_BINARY_DIR}/tempconvConfig.cmake.in)
file(WRITE ${package_config_template} [=[
@PACKAGE_INIT@
include("${CMAKE_CURRENT_LIST_DIR}/tempconvTargets.cmake")
check_required_components(tempconv)
]=])
configure_package_config_file(${package_config_template}
  ${PROJECT_BINARY_DIR}/tempconvConfig.cmake
  INSTALL_DESTINATION ${TEMPCONV_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tempconvConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/tempconvConfig.cmake
  ${PROJECT_BINARY_DIR}/tempconvConfigVersion.cmake
  DESTINATION ${TEMPCONV_CMAKE_PACKAGE_DIR} COMPONENT development)

include(${CMAKE_CURRENT_LIST_DIR}/pkg_config.cmake)
