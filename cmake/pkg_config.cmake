# A pkg-config file for the number_text library, beside its CMake package, for
# builds that do not use CMake:
#   g++ -std=c++23 app.cpp $(pkg-config --cflags --libs tempconv)
# Its prefix is found from the file's own place (${pcfiledir}, as pkg-config
# and pkgconf give it), so it is right wherever the tree is installed or
# staged: under any --prefix, under DESTDIR, in a scratch root.

set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  message(FATAL_ERROR "tempconv.pc needs CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR "
    "relative to the prefix, not ${CMAKE_INSTALL_LIBDIR} and ${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# One step up for each directory between the prefix and the file.
string(REGEX REPLACE "[^/]+" ".." pc_dir_to_prefix "${pc_dir}")

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/tempconv.pc CONTENT "prefix=\${pcfiledir}/${pc_dir_to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: tempconv
Description: Correctly rounded decimal reading and shortest writing of binary32 (C++23)
Version: ${PROJECT_VERSION}
Cflags: -I\${includedir}
Libs: -L\${libdir} -l$<TARGET_FILE_BASE_NAME:number_text>
")
install(FILES ${PROJECT_BINARY_DIR}/tempconv.pc DESTINATION ${pc_dir} COMPONENT development)
