# The Debian packages are made by debhelper from debian/ (`make package`, or
# dpkg-buildpackage in the source tree), which strips, splits off the debug
# information, compresses and writes the control files as the distribution
# does. CPack would make packages of its own that differ from those, so
# `cpack` in a build tree refuses and says where the packages come from.
file(WRITE ${PROJECT_BINARY_DIR}/CPackConfig.cmake [=[
message(FATAL_ERROR "tempconv's packages are not made with CPack. The Debian packages: "
  "`make package` in the source tree (dpkg-buildpackage, into build/packages). "
  "An installed tree under any prefix: cmake --install <build directory> --prefix <directory>, "
  "with DESTDIR to stage it.")
]=])
