# Debian packages, built with `make package` from the package preset, which
# installs under /usr from the start so that the library lands in the
# multiarch directory: tempconv holds the program and its manual page,
# tempconv-dev the number_text library, its header and its CMake and
# pkg-config packages, and tempconv-dbgsym the program's debug information.
# They follow the distribution's conventions, checked by lintian in
# `make package-check`: changelog and copyright in each package, compressed
# manual page, stripped binaries with the debug information split off by
# build ID, dependencies from dpkg-shlibdeps.

set(TEMPCONV_MAINTAINER "The tempconv developers <tempconv@example.org>" CACHE STRING
  "Maintainer of the Debian packages, as name <address>")
# The date of the release that PROJECT_VERSION names, for the Debian changelog.
set(TEMPCONV_RELEASE_DATE 2026-12-22)

include(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)
set(TEMPCONV_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
tempconv_debian_changelog(${TEMPCONV_DEBIAN_CHANGELOG})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tempconv)
set(CPACK_PACKAGE_VENDOR "The tempconv developers")
set(CPACK_PACKAGE_CONTACT "${TEMPCONV_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TEMPCONV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE tempconv)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tempconv)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION [=[
interactive Fahrenheit and Celsius temperature converter
tempconv asks for a scale and a temperature, reads the number in a strict,
locale-free notation as the correctly rounded single-precision value,
converts it and prints the result with the fewest digits that read back
as the same value.]=])

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME tempconv-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The header uses std::expected: the C++ library of the compiler that built
# the archive, or any later one, which all provide libstdc++-dev.
string(REGEX MATCH "^[0-9]+" compiler_major "${CMAKE_CXX_COMPILER_VERSION}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libstdc++-${compiler_major}-dev | libstdc++-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION [=[
correctly rounded decimal reading and shortest writing of floats
The number_text library of tempconv as a static library with its C++23
header, a CMake package and a pkg-config file: find_package(tempconv)
and link tempconv::number_text, or use pkg-config --cflags --libs
tempconv, to read text as the correctly rounded binary32 and to write a
binary32 as its shortest positional text.]=])
# Every file is the same on every architecture or lies in the multiarch
# directory, so the packages of several architectures install side by side.
set(CPACK_TEMPCONV_MULTIARCH_SAME_PACKAGES tempconv-dev)

# What debhelper would do to the installed tree before it is packed, and what
# CPack leaves undone in the packed packages.
set(CPACK_TEMPCONV_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TEMPCONV_CHANGELOG ${TEMPCONV_DEBIAN_CHANGELOG})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_package_tree.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_packed_packages.cmake)

include(CPack)
