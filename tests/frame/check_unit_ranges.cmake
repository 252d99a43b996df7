# Every address of a program's code belongs to one compile unit at most, as
# its debug information's address tables (.debug_aranges) say: libbacktrace
# looks a frame's unit up as if the units' ranges never overlapped, and lists
# a frame in an address that two units claim without its source line, at
# times. The linker makes such claims where it gives the debug information of
# an inline or template function's dropped duplicate copies the address of
# the copy it kept, as GNU ld does. Ranges at address 0 hold no code: there
# the linker leaves the copies it dropped.
#   cmake -DREADELF=<readelf> "-DPROGRAMS=<file>;..." -P check_unit_ranges.cmake
foreach(variable READELF PROGRAMS)
  if(NOT ${variable})
    message(FATAL_ERROR "check_unit_ranges.cmake needs ${variable}")
  endif()
endforeach()

# The ranges of program as "START END UNIT" items sorted by start, START and
# END as decimal numbers.
function(read_unit_ranges program out_ranges)
  execute_process(COMMAND ${READELF} --debug-dump=aranges ${program}
    OUTPUT_VARIABLE table RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} could not read the address tables of ${program}:\n${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  set(unit "")
  set(ranges "")
  foreach(line IN LISTS lines)
    if(line MATCHES "Offset into \\.debug_info: +((0x)?[0-9a-f]+)")
      set(unit ${CMAKE_MATCH_1})
    elseif(line MATCHES "^ +([0-9a-f]+) +([0-9a-f]+) *$")
      math(EXPR start "0x${CMAKE_MATCH_1}")
      math(EXPR end "0x${CMAKE_MATCH_1} + 0x${CMAKE_MATCH_2}")
      if(start GREATER 0 AND end GREATER start)
        list(APPEND ranges "${start} ${end} ${unit}")
      endif()
    endif()
  endforeach()
  if(NOT ranges)
    message(FATAL_ERROR "${program} has no address tables in its debug information")
  endif()
  list(SORT ranges COMPARE NATURAL)
  set(${out_ranges} "${ranges}" PARENT_SCOPE)
endfunction()

set(claims "")
foreach(program IN LISTS PROGRAMS)
  read_unit_ranges(${program} ranges)
  # Each range against the one of a different unit that reaches furthest
  # among those before it.
  set(furthest_end "")
  foreach(range IN LISTS ranges)
    string(REPLACE " " ";" fields "${range}")
    list(GET fields 0 start)
    list(GET fields 1 end)
    list(GET fields 2 unit)
    if(NOT furthest_end STREQUAL "" AND start LESS furthest_end AND NOT unit STREQUAL furthest_unit)
      foreach(address start end furthest_start furthest_end)
        math(EXPR ${address}_text "${${address}}" OUTPUT_FORMAT HEXADECIMAL)
      endforeach()
      list(APPEND claims "${program}: ${start_text}..${end_text} by the unit at ${unit}, \
${furthest_start_text}..${furthest_end_text} by the unit at ${furthest_unit}")
    endif()
    if(furthest_end STREQUAL "" OR end GREATER furthest_end)
      set(furthest_start ${start})
      set(furthest_end ${end})
      set(furthest_unit ${unit})
    endif()
  endforeach()
endforeach()
if(claims)
  list(REMOVE_DUPLICATES claims)
  list(JOIN claims "\n  " claims)
  message(FATAL_ERROR "Addresses that two compile units claim (units by their .debug_info offset):\n  ${claims}")
endif()
