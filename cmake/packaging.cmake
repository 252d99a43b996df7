# Debian packages, built with `make package` (cpack in the release build):
# tempconv holds the program and its manual page, tempconv-dev the number_text
# library, its headers and its CMake package.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tempconv)
set(CPACK_PACKAGE_VENDOR "The tempconv developers")
set(CPACK_PACKAGE_CONTACT "The tempconv developers <tempconv@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tempconv)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION [=[
interactive Fahrenheit and Celsius temperature converter
tempconv asks for a scale and a temperature, reads the number in a strict,
locale-free notation as the correctly rounded single-precision value,
converts it and prints the result with the fewest digits that read back
as the same value.]=])

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME tempconv-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers use std::expected, which the C++ library of GCC 12 brings.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libstdc++-12-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION [=[
correctly rounded decimal reading and shortest writing of floats
The number_text library of tempconv as a static library with its C++23
headers and a CMake package: find_package(tempconv) and link
tempconv::number_text to read text as the correctly rounded binary32 and
to write a binary32 as its shortest positional text.]=])

# The program keeps its debug information: the failure report symbolises
# its backtrace from it.
set(CPACK_STRIP_FILES OFF)

include(CPack)
