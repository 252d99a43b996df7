# tempconv_add_minimal_symbol_table(<program> <work_dir>): gives a program that
# is about to be stripped a compressed table of its function symbols, in the
# .gnu_debugdata section that libbacktrace reads when the separate debug
# information is not installed. A failure report then still names every
# function (weak ones, the inline and template functions, included), though
# without source lines. Exported symbols are left out: the dynamic symbol
# table names them already.
function(tempconv_add_minimal_symbol_table program work_dir)
  foreach(tool nm objcopy xz)
    find_program(TEMPCONV_${tool} ${tool} REQUIRED)
  endforeach()
  file(MAKE_DIRECTORY ${work_dir})

  execute_process(COMMAND ${TEMPCONV_nm} --format=posix --defined-only ${program}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_nm} --format=posix --defined-only --dynamic ${program}
    OUTPUT_VARIABLE exported COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+ [TtW] " functions "${symbols}")
  string(REGEX MATCHALL "[^\n]+ [A-Za-z] " exported "${exported}")
  list(REMOVE_ITEM functions ${exported})
  list(TRANSFORM functions REPLACE " [TtW] $" "")
  list(JOIN functions "\n" kept)
  file(WRITE ${work_dir}/kept_symbols "${kept}\n")

  set(table ${work_dir}/symbol_table)
  execute_process(COMMAND ${TEMPCONV_objcopy} --only-keep-debug ${program} ${table}.full
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_objcopy} --strip-all --remove-section=.comment
      --keep-symbols=${work_dir}/kept_symbols ${table}.full ${table}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_xz} -9 --force ${table} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TEMPCONV_objcopy} --add-section .gnu_debugdata=${table}.xz ${program}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
