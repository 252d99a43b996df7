# A pkg-config file for the number_text library, beside its CMake package, for
# builds that do not use CMake:
#   g++ -std=c++23 app.cpp $(pkg-config --cflags --libs tempconv)
# It names the directories of the configured prefix, as the distribution's
# own files do; a build for a scratch root reaches them through
# PKG_CONFIG_SYSROOT_DIR.

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/tempconv.pc CONTENT "prefix=${CMAKE_INSTALL_PREFIX}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: tempconv
Description: Correctly rounded decimal reading and shortest writing of binary32 (C++23)
Version: ${PROJECT_VERSION}
Cflags: -I\${includedir}
Libs: -L\${libdir} -l$<TARGET_FILE_BASE_NAME:number_text>
")
install(FILES ${PROJECT_BINARY_DIR}/tempconv.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
