# Strict binary32 arithmetic: every operation rounded to binary32 itself,
# never fused with the next one into a multiply-add (-ffp-contract=off) and
# never carried in a wider register. Number reading's fast path and the
# temperature conversion depend on it, and so do the tests, tools and fuzzers
# that compute expected values the same way: each of them compiles with
# TEMPCONV_STRICT_BINARY32_OPTIONS.
#
# Most processors compute binary32 in binary32 (FLT_EVAL_METHOD 0). i386's x87
# unit computes in 80-bit registers (FLT_EVAL_METHOD 2), and GCC 12's C++
# compiler rounds such a register to binary32 only where it happens to store
# it, not at each assignment or cast, so a chain of operations can round once
# instead of once per step. There the build computes binary32 with SSE2
# (-msse2 -mfpmath=sse), which rounds every operation, and a processor before
# SSE2 cannot run it. The static assertions in number reading and in the
# conversion guard every build that skips this file.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

set(tempconv_binary32_test [=[
#include <cfloat>
static_assert(FLT_EVAL_METHOD == 0, "binary32 arithmetic carries excess precision");
int main() { return 0; }
]=])

# In a function, so that its compile-only checks leave the rest of the
# build's checks as they are.
function(tempconv_strict_binary32_options)
  cmake_push_check_state(RESET)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(TEMPCONV_STRICT_BINARY32_OPTIONS -ffp-contract=off)
  check_cxx_source_compiles("${tempconv_binary32_test}" TEMPCONV_BINARY32_ROUNDS_ITSELF)
  if(NOT TEMPCONV_BINARY32_ROUNDS_ITSELF)
    set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
    check_cxx_source_compiles("${tempconv_binary32_test}" TEMPCONV_BINARY32_ROUNDS_ON_SSE2)
    if(NOT TEMPCONV_BINARY32_ROUNDS_ON_SSE2)
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} computes binary32 with excess precision "
        "(FLT_EVAL_METHOD is not 0), also with -msse2 -mfpmath=sse: number reading and the "
        "temperature conversion need each binary32 operation rounded to binary32")
    endif()
    list(APPEND TEMPCONV_STRICT_BINARY32_OPTIONS -msse2 -mfpmath=sse)
  endif()
  cmake_pop_check_state()
  set(TEMPCONV_STRICT_BINARY32_OPTIONS ${TEMPCONV_STRICT_BINARY32_OPTIONS} PARENT_SCOPE)
endfunction()
tempconv_strict_binary32_options()
