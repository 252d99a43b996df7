#pragma once
// The path the program was started by, as the kernel keeps it for the
// process: copied to the very top of the main thread's stack, its address in
// the auxiliary vector (AT_EXECFN). It serves where /proc is not there.

#include <sys/auxv.h>

namespace tempconv {

// Null where the kernel gave none.
inline const char* program_path() noexcept
{
    // The auxiliary vector holds every value, addresses too, as an integer.
    return reinterpret_cast<const char*>(::getauxval(AT_EXECFN)); // NOLINT(performance-no-int-to-ptr)
}

} // namespace tempconv
