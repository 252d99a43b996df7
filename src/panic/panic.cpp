#include <tempconv/panic.hpp>

#include <utility>

namespace tempconv {

Panic::Panic(std::string message, SourceLocation location, const CapturedStack& stack) noexcept
    : message_(std::move(message)), location_(location), stack_(stack)
{
}

void raise_panic(std::string message, std::source_location where)
{
    // Taken here, before unwinding removes the frames that led to the panic.
    const CapturedStack stack = CapturedStack::of_caller();
    throw Panic(std::move(message), SourceLocation{where.file_name(), where.line(), where.column()}, stack);
}

} // namespace tempconv
