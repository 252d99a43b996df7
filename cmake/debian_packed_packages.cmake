# Run by CPack on the finished packages, for what CPack itself cannot do: it
# writes no Multi-Arch field, and the debug-symbols package it makes lists its
# file in md5sums under the build machine's path and has no documentation
# directory. Those packages are unpacked, mended and packed again: the
# packages named in CPACK_TEMPCONV_MULTIARCH_SAME_PACKAGES get
# "Multi-Arch: same"; a debug-symbols package gets a true md5sums file and
# /usr/share/doc/<package>-dbgsym as a link to the documentation of the
# package it serves, on which it depends.

find_program(TEMPCONV_dpkg_deb dpkg-deb REQUIRED)

function(write_md5sums tree)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${tree}/${file})
      file(MD5 ${tree}/${file} sum)
      string(APPEND sums "${sum}  ${file}\n")
    endif()
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
endfunction()

foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(file_name ${package_file} NAME)
  string(REGEX REPLACE "_.*$" "" package "${file_name}")
  set(multiarch_same FALSE)
  if(package IN_LIST CPACK_TEMPCONV_MULTIARCH_SAME_PACKAGES)
    set(multiarch_same TRUE)
  endif()
  set(debug_symbols FALSE)
  if(package MATCHES "^(.+)-dbgsym$")
    set(debug_symbols TRUE)
    set(served_package ${CMAKE_MATCH_1})
  endif()
  if(NOT multiarch_same AND NOT debug_symbols)
    continue()
  endif()

  set(tree ${package_file}.unpacked)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${TEMPCONV_dpkg_deb} --raw-extract ${package_file} ${tree}
    COMMAND_ERROR_IS_FATAL ANY)
  if(multiarch_same)
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)" "\\1\\2Multi-Arch: same\n"
      control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
  endif()
  if(debug_symbols)
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${served_package} ${tree}/usr/share/doc/${package} SYMBOLIC)
    write_md5sums(${tree})
  endif()
  execute_process(COMMAND ${TEMPCONV_dpkg_deb} --root-owner-group --build ${tree} ${package_file}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
