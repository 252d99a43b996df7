# The program's post-link step. libbacktrace reads a program's own
# .gnu_debugdata section (an xz-compressed table of its function symbols) in
# preference to the program's own debug information, and looks for a
# separate debug file first. So the freshly linked program
# - has its debug information copied into a file beside it, PROGRAM.debug,
#   before it gets the table;
# - gets the table, made from that file, in .gnu_debugdata: a stripped copy
#   of the program then still names every function of a failure report
#   (weak ones, the inline and template functions, included), without source
#   lines. Exported symbols are left out: the dynamic symbol table names
#   them already. Stripping keeps the section;
# - gets a debug link to PROGRAM.debug, through which a report names source
#   lines wherever the program and that file lie side by side (the build
#   tree among them).
#   cmake -DPROGRAM=<file> -DWORK_DIR=<dir> -DNM=<nm> -DOBJCOPY=<objcopy>
#         -P minimal_symbol_table.cmake
foreach(variable PROGRAM WORK_DIR NM OBJCOPY)
  if(NOT ${variable})
    message(FATAL_ERROR "minimal_symbol_table.cmake needs ${variable}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The symbols and debug sections, every loaded section emptied.
set(debug_file ${PROGRAM}.debug)
run(${OBJCOPY} --only-keep-debug --compress-debug-sections ${PROGRAM} ${debug_file})

execute_process(COMMAND ${NM} --format=posix --defined-only ${debug_file}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} --format=posix --defined-only --dynamic ${PROGRAM}
  OUTPUT_VARIABLE exported COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+ [TtW] " functions "${symbols}")
string(REGEX MATCHALL "[^\n]+ [A-Za-z] " exported "${exported}")
if(exported)
  list(REMOVE_ITEM functions ${exported})
endif()
list(TRANSFORM functions REPLACE " [TtW] $" "")
list(JOIN functions "\n" kept)
file(WRITE ${WORK_DIR}/kept_symbols "${kept}\n")

# Without the build ID, libbacktrace does not take the table for the program
# itself and look for its debug file again.
set(table ${WORK_DIR}/symbol_table)
run(${OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note.gnu.build-id
  --keep-symbols=${WORK_DIR}/kept_symbols ${debug_file} ${table})
# The table alone in the xz format, as libbacktrace reads it.
file(ARCHIVE_CREATE OUTPUT ${table}.xz PATHS ${table} FORMAT raw COMPRESSION XZ COMPRESSION_LEVEL 9)
run(${OBJCOPY} --add-section .gnu_debugdata=${table}.xz --add-gnu-debuglink=${debug_file} ${PROGRAM})
file(REMOVE_RECURSE ${WORK_DIR})
