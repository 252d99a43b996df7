# Installation: the program with its manual page, and the number_text library
# with its headers and a CMake package, so that another project can write
#   find_package(tempconv) and target_link_libraries(app tempconv::number_text)
# and then #include <tempconv/number_text.hpp>.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TEMPCONV_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tempconv)

# Some builds (the fuzz build) have no program to install.
if(TARGET tempconv)
  install(TARGETS tempconv
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES ${PROJECT_SOURCE_DIR}/man/tempconv.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
endif()

# The public header and every project header it includes, followed through
# their quoted includes, so the installed set stays complete as the headers
# change; configuring again whenever one of them is edited.
function(tempconv_public_headers front_header result)
  set(pending ${front_header})
  set(found)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST found)
      continue()
    endif()
    list(APPEND found ${header})
    get_filename_component(directory ${header} DIRECTORY)
    file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" name "${line}")
      list(APPEND pending ${directory}/${name})
    endforeach()
  endwhile()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${found})
  set(${result} ${found} PARENT_SCOPE)
endfunction()

tempconv_public_headers(${PROJECT_SOURCE_DIR}/src/number_text/number_text.hpp number_text_headers)
install(FILES ${number_text_headers}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tempconv COMPONENT development)

# The headers use std::expected, so users of the library need C++23 too.
set_property(TARGET number_text APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_23)
# A system library directory is shared, so the archive carries the project name.
set_property(TARGET number_text PROPERTY OUTPUT_NAME tempconv_number_text)

install(TARGETS number_text EXPORT tempconvTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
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
