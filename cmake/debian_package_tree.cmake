# Run by CPack between installing the components and packing them: brings
# each component's tree into the shape the distribution expects, as debhelper
# would. Documentation in /usr/share/doc/<package> (the DEP-5 copyright file
# and the changelog, compressed), manual pages compressed, static archives
# without debug information, programs without the compiler's .comment notes,
# and the package's lintian overrides, each with its reason.

set(packaging_dir ${CPACK_TEMPCONV_SOURCE_DIR}/packaging/debian)
find_program(TEMPCONV_gzip gzip REQUIRED)
find_program(TEMPCONV_strip strip REQUIRED)
find_program(TEMPCONV_objcopy objcopy REQUIRED)

# gzip -9n: the most compression, and no name or time stamp in the header, so
# the same file gives the same bytes on every build and architecture.
function(compress_into source target)
  execute_process(COMMAND ${TEMPCONV_gzip} -9n --stdout ${source}
    OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  set(tree ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component})
  string(TOUPPER ${component} component_upper)
  set(package ${CPACK_DEBIAN_${component_upper}_PACKAGE_NAME})

  set(doc ${tree}/usr/share/doc/${package})
  file(MAKE_DIRECTORY ${doc})
  file(COPY_FILE ${packaging_dir}/${package}.copyright ${doc}/copyright)
  compress_into(${CPACK_TEMPCONV_CHANGELOG} ${doc}/changelog.gz)

  file(GLOB_RECURSE manual_pages ${tree}/usr/share/man/*)
  list(FILTER manual_pages EXCLUDE REGEX "\\.gz$")
  foreach(page IN LISTS manual_pages)
    compress_into(${page} ${page}.gz)
    file(REMOVE ${page})
  endforeach()

  file(GLOB_RECURSE archives ${tree}/usr/lib/*.a)
  foreach(archive IN LISTS archives)
    execute_process(COMMAND ${TEMPCONV_strip} --strip-debug --remove-section=.comment
        --enable-deterministic-archives ${archive}
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  file(GLOB programs ${tree}/usr/bin/*)
  foreach(program IN LISTS programs)
    execute_process(COMMAND ${TEMPCONV_objcopy} --remove-section=.comment ${program}
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  if(EXISTS ${packaging_dir}/${package}.lintian-overrides)
    file(MAKE_DIRECTORY ${tree}/usr/share/lintian/overrides)
    file(COPY_FILE ${packaging_dir}/${package}.lintian-overrides
      ${tree}/usr/share/lintian/overrides/${package})
  endif()
endforeach()
