#pragma once
// Whether the tests run in the sanitizer build, which is several times slower
// and keeps memory-fault signals and address-space limits for itself; the
// heavy checks thin out there and the checks of fatal ends stand aside.

namespace test_support {

#ifdef TEMPCONV_SANITIZED
inline constexpr bool sanitized_build = true;
#else
inline constexpr bool sanitized_build = false;
#endif

} // namespace test_support
