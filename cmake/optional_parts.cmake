# tempconv_optional_part(<variable> <what> <package>): unless <variable> is
# already set, sets it ON when this is the top-level project and
# find_package(<package>) finds the package, and otherwise OFF, saying what
# is skipped and why. The decision is made again at every configuration, so
# a package installed later is taken up.
function(tempconv_optional_part variable what package)
  if(DEFINED ${variable})
    return()
  endif()
  if(NOT PROJECT_IS_TOP_LEVEL)
    set(reason "tempconv is not the top-level project")
  else()
    find_package(${package} QUIET)
    if(${package}_FOUND)
      set(${variable} ON PARENT_SCOPE)
      return()
    endif()
    set(reason "${package} was not found")
  endif()
  message(STATUS "Skipping ${what}: ${reason} (-D${variable}=ON to require them)")
  set(${variable} OFF PARENT_SCOPE)
endfunction()
