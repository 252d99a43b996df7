# tempconv_debian_changelog(<output>): writes the Debian changelog of this
# release, one entry for PROJECT_VERSION dated TEMPCONV_RELEASE_DATE
# (YYYY-MM-DD) and signed by TEMPCONV_MAINTAINER. The entry bears the release
# date, not the clock's, so the packages of one release are the same whenever
# they are built.
function(tempconv_debian_changelog output)
  if(NOT TEMPCONV_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    message(FATAL_ERROR "TEMPCONV_RELEASE_DATE is not YYYY-MM-DD: ${TEMPCONV_RELEASE_DATE}")
  endif()
  # RFC 5322's form, English in every locale.
  execute_process(COMMAND date -u -R -d ${TEMPCONV_RELEASE_DATE}
    OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

  file(WRITE ${output}
"${PROJECT_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${TEMPCONV_MAINTAINER}  ${release_time}
")
endfunction()
