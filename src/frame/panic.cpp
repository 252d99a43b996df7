/*
 * Throws failures as a Panic holding the message and source position.
 */
#include "panic.hpp"

#include <utility>

namespace tempconv {

// Any copy of message is made by the caller, outside this noexcept.
Panic::Panic(std::string message, SourceLocation location) noexcept
    : message_(std::move(message)), location_(location)
{
}

void raise_panic(std::string message, std::source_location where)
{
    throw Panic(std::move(message), SourceLocation{where.file_name(), where.line(), where.column()});
}

} // namespace tempconv
