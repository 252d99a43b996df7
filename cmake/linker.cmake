# Every program links with LLD. GNU ld resolves the debug information of an
# inline or template function's dropped duplicate copies to the copy it kept,
# so other compile units claim address ranges inside the unit that holds it;
# GCC's libbacktrace looks units up as if their ranges never overlapped,
# misses such pcs and lists the frame without its source line. LLD marks those
# ranges dead instead. Release 18 is the first that links s390x.
find_program(TEMPCONV_LLD NAMES ld.lld-19 ld.lld DOC "The LLD linker every program links with")
set(tempconv_lld_release 0)
if(TEMPCONV_LLD)
  execute_process(COMMAND ${TEMPCONV_LLD} --version OUTPUT_VARIABLE tempconv_lld_version ERROR_QUIET)
  if(tempconv_lld_version MATCHES "LLD ([0-9]+)")
    set(tempconv_lld_release ${CMAKE_MATCH_1})
  endif()
endif()
if(tempconv_lld_release LESS 18)
  message(FATAL_ERROR "The programs link with LLD 18 or later, and none was found "
    "(TEMPCONV_LLD: \"${TEMPCONV_LLD}\"): install Debian's lld-19, or set TEMPCONV_LLD")
endif()

# GCC 12 takes no linker path, only -fuse-ld=lld and a directory in which to
# find "ld.lld"; one of the build's own holds just that name.
set(tempconv_linker_dir ${CMAKE_BINARY_DIR}/linker)
file(MAKE_DIRECTORY ${tempconv_linker_dir})
file(CREATE_LINK ${TEMPCONV_LLD} ${tempconv_linker_dir}/ld.lld SYMBOLIC)
add_link_options(-B${tempconv_linker_dir}/ -fuse-ld=lld)

# On MIPS the GNU assembler writes the unwind tables with absolute addresses,
# in read-only sections, and so are those of GCC's own libbacktrace.a. GNU ld
# rewrites them as relative ones in a position-independent program; LLD does
# not, and refuses to link one (allowing it text relocations links a program
# that faults while it loads). So on MIPS the programs are linked to a fixed
# address instead.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^mips")
  add_link_options(-no-pie)
endif()
