# tempconv_add_minimal_symbol_table(<program> <debug_file> <work_dir>): gives a
# stripped program a compressed table of its function symbols, taken from its
# separate debug information, in the .gnu_debugdata section that libbacktrace
# reads when that debug information is not installed. A failure report then
# still names every function (weak ones, the inline and template functions,
# included), though without source lines. Exported symbols are left out: the
# dynamic symbol table names them already. The debug file must not get the table itself:
# libbacktrace would read the table instead of the file's source lines.
function(tempconv_add_minimal_symbol_table program debug_file work_dir)
  foreach(tool nm objcopy xz)
    find_program(TEMPCONV_${tool} ${tool} REQUIRED)
  endforeach()
  file(MAKE_DIRECTORY ${work_dir})

  execute_process(COMMAND ${TEMPCONV_nm} --format=posix --defined-only ${debug_file}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_nm} --format=posix --defined-only --dynamic ${program}
    OUTPUT_VARIABLE exported COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+ [TtW] " functions "${symbols}")
  string(REGEX MATCHALL "[^\n]+ [A-Za-z] " exported "${exported}")
  if(exported)
    list(REMOVE_ITEM functions ${exported})
  endif()
  list(TRANSFORM functions REPLACE " [TtW] $" "")
  list(JOIN functions "\n" kept)
  file(WRITE ${work_dir}/kept_symbols "${kept}\n")

  # Without the build ID, libbacktrace does not take the table for the
  # program itself and look for its debug file again.
  set(table ${work_dir}/symbol_table)
  execute_process(COMMAND ${TEMPCONV_objcopy} --strip-all --remove-section=.comment
      --remove-section=.note.gnu.build-id --keep-symbols=${work_dir}/kept_symbols
      ${debug_file} ${table}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_xz} -9 --force ${table} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_objcopy} --add-section .gnu_debugdata=${table}.xz ${program}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
