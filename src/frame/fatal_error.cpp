#include "fatal_error.hpp"

#include <tempconv/frame.hpp>

#include "error_output.hpp"

#include <cstdlib>

namespace tempconv {

void fatal_runtime_error(std::string_view text) noexcept
{
    write_error("fatal runtime error: ");
    write_error(text);
    write_error("\n");
    std::abort();
}

void memory_request_failed(std::size_t size) noexcept
{
    write_error("memory allocation of ");
    write_error_decimal(size);
    write_error(" bytes failed");
    std::abort();
}

} // namespace tempconv
