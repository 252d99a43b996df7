/*
 * Both ends compose one line in a stack buffer, write it and abort, without allocating.
 */
#include "fatal_error.hpp"

#include <tempconv/frame.hpp>

#include "error_output.hpp"

#include <cstdlib>

namespace tempconv {

void fatal_runtime_error(std::string_view text) noexcept
{
    FatalLine line;
    line.add("fatal runtime error: ").add(text).add("\n");
    // The line leaves only here; abort would discard it unwritten.
    line.write();
    std::abort();
}

void memory_request_failed(std::size_t size) noexcept
{
    FatalLine line;
    line.add("memory allocation of ").add_decimal(size).add(" bytes failed");
    line.write();
    std::abort();
}

} // namespace tempconv
