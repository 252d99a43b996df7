# tempconv_debian_changelog(<output>): writes the Debian changelog of this
# release, one entry for PROJECT_VERSION dated TEMPCONV_RELEASE_DATE
# (YYYY-MM-DD) and signed by TEMPCONV_MAINTAINER. The date is worked out here
# rather than taken from the clock, so the packages of one release are the
# same whenever they are built.
function(tempconv_debian_changelog output)
  if(NOT TEMPCONV_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "TEMPCONV_RELEASE_DATE is not YYYY-MM-DD: ${TEMPCONV_RELEASE_DATE}")
  endif()
  set(year_digits ${CMAKE_MATCH_1})
  set(day_digits ${CMAKE_MATCH_3})
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")

  # Days since 1970-01-01 (a Thursday) in the proleptic Gregorian calendar,
  # counted in years that begin on 1 March so that a leap day falls last.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  else()
    math(EXPR shifted_month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR weekday "(${days} + 4) % 7")

  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)

  file(WRITE ${output}
"${PROJECT_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${TEMPCONV_MAINTAINER}  ${weekday_name}, ${day_digits} ${month_name} ${year_digits} 00:00:00 +0000
")
endfunction()
