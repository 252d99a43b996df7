# Run by CPack on the finished packages, for what CPack itself cannot do.
# Each package is unpacked, mended and packed again:
# - the packages named in CPACK_TEMPCONV_MULTIARCH_SAME_PACKAGES get
#   "Multi-Arch: same", a field CPack does not write;
# - each program gets its minimal symbol table, made from the debug file that
#   CPack split off (before the split, the debug file would take it too);
# - the debug-symbols package gets /usr/share/doc/<package>-dbgsym as a link
#   to the documentation of the package it serves, its debug files lose the
#   execute permission they have from the program, and it gets a true md5sums
#   file (CPack lists its file under the build machine's path);
# - md5sums and Installed-Size are worked out again for the mended contents.

include(${CMAKE_CURRENT_LIST_DIR}/minimal_symbol_table.cmake)
find_program(TEMPCONV_dpkg_deb dpkg-deb REQUIRED)
find_program(TEMPCONV_readelf readelf REQUIRED)

function(package_name package_file result)
  get_filename_component(file_name ${package_file} NAME)
  string(REGEX REPLACE "_.*$" "" name "${file_name}")
  set(${result} ${name} PARENT_SCOPE)
endfunction()

function(set_control_field tree field value)
  file(READ ${tree}/DEBIAN/control control)
  if(control MATCHES "(^|\n)${field}: ")
    string(REGEX REPLACE "(^|\n)${field}: [^\n]*" "\\1${field}: ${value}" control "${control}")
  else()
    string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)" "\\1\\2${field}: ${value}\n"
      control "${control}")
  endif()
  file(WRITE ${tree}/DEBIAN/control "${control}")
endfunction()

# md5sums of the regular files; Installed-Size in KiB as dpkg counts it: each
# regular file rounded up to whole KiB, one KiB for every other entry.
function(write_contents_summary tree)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
  list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
  list(SORT entries)
  set(sums "")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${tree}/${entry} OR IS_DIRECTORY ${tree}/${entry})
      math(EXPR kib "${kib} + 1")
    else()
      file(MD5 ${tree}/${entry} sum)
      string(APPEND sums "${sum}  ${entry}\n")
      file(SIZE ${tree}/${entry} bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
  set_control_field(${tree} Installed-Size ${kib})
endfunction()

set(debug_tree "")
foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  package_name(${package_file} package)
  set(tree ${package_file}.unpacked)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${TEMPCONV_dpkg_deb} --raw-extract ${package_file} ${tree}
    COMMAND_ERROR_IS_FATAL ANY)
  if(package MATCHES "-dbgsym$")
    set(debug_tree ${tree})
  endif()
endforeach()

foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  package_name(${package_file} package)
  set(tree ${package_file}.unpacked)
  if(package IN_LIST CPACK_TEMPCONV_MULTIARCH_SAME_PACKAGES)
    set_control_field(${tree} Multi-Arch same)
  endif()
  if(package MATCHES "^(.+)-dbgsym$")
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${CMAKE_MATCH_1} ${tree}/usr/share/doc/${package} SYMBOLIC)
    file(GLOB_RECURSE debug_files ${tree}/usr/lib/debug/*.debug)
    file(CHMOD ${debug_files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  file(GLOB programs ${tree}/usr/bin/*)
  foreach(program IN LISTS programs)
    execute_process(COMMAND ${TEMPCONV_readelf} --notes ${program}
      OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
      message(FATAL_ERROR "${program} has no build ID")
    endif()
    set(debug_file ${debug_tree}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
    if(NOT EXISTS "${debug_file}")
      message(FATAL_ERROR "No debug file for ${program}")
    endif()
    get_filename_component(name ${program} NAME)
    tempconv_add_minimal_symbol_table(${program} ${debug_file} ${tree}.symbols/${name})
    file(REMOVE_RECURSE ${tree}.symbols)
  endforeach()
endforeach()

foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package_file}.unpacked)
  # Files and directories writable by their owner alone, whatever the umask
  # and the checkout's own modes were.
  execute_process(COMMAND chmod -R go-w ${tree} COMMAND_ERROR_IS_FATAL ANY)
  write_contents_summary(${tree})
  execute_process(COMMAND ${TEMPCONV_dpkg_deb} --root-owner-group --build ${tree} ${package_file}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
