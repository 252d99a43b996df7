cmake_minimum_required(VERSION 3.25)
# Fails when a layer includes a header of a layer above it or beside it, or
# reaches into another folder's inside, or when the installed header includes
# anything but the standard library. Variable: SOURCE_DIR (the project's src/).
#
# The layers, lowest first, and the public headers each may include:
#   panic, number_text        the standard library only
#   conversation              number_text, panic
#   frame                     panic
#   program                   conversation, frame
set(own_panic panic captured_stack)
set(own_number_text number_text)
set(own_conversation conversation)
set(own_frame frame)
set(own_program)
set(below_panic)
set(below_number_text)
set(below_conversation number_text panic captured_stack)
set(below_frame panic captured_stack)
set(below_program conversation frame)

set(faults)
foreach(layer panic number_text conversation frame program)
  set(allowed ${own_${layer}} ${below_${layer}})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.hpp ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "<tempconv/([a-z_]+)\\.hpp>")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
          list(APPEND faults "${source}: layer ${layer} includes tempconv/${CMAKE_MATCH_1}.hpp")
        endif()
      elseif(line MATCHES "\"([^\"]*\\.\\.[^\"]*)\"")
        list(APPEND faults "${source}: reaches outside its folder with \"${CMAKE_MATCH_1}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

# The installed header stands alone on the standard library.
set(public_header ${SOURCE_DIR}/number_text/include/tempconv/number_text.hpp)
file(STRINGS ${public_header} includes REGEX "^[ \t]*#[ \t]*include")
foreach(line IN LISTS includes)
  if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*<[a-z_]+>$")
    list(APPEND faults "${public_header}: includes more than the standard library: ${line}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "Layering broken:\n${report}")
endif()
