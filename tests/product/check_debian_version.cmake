# The newest entry of the Debian changelog is the project's version, so that
# the packages carry the version the program was built as.
# Variables: CHANGELOG, VERSION.
file(STRINGS ${CHANGELOG} first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^tempconv \\(([^)]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG} does not start with an entry for tempconv: ${first_line}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG} is at ${CMAKE_MATCH_1}, the project at ${VERSION}")
endif()
