#pragma once
// The panic: a fatal failure with its message and the place that raised it.
// It unwinds like an exception, running destructors, and is caught only by
// the process entry, which reports it and ends the process with status 101.

#include <tempconv/captured_stack.hpp>

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace tempconv {

struct SourceLocation {
    std::string_view file;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

class Panic {
public:
    Panic(std::string message, SourceLocation location, const CapturedStack& stack) noexcept;

    const std::string& message() const noexcept { return message_; }
    const SourceLocation& location() const noexcept { return location_; }
    // The stack of the raising place, innermost first.
    const CapturedStack& stack() const noexcept { return stack_; }

private:
    std::string message_;
    SourceLocation location_;
    CapturedStack stack_;
};

// Raises a panic with message; the location is that of the calling place.
// The captured stack begins with raise_panic itself.
[[noreturn]] void raise_panic(std::string message, std::source_location where = std::source_location::current());

} // namespace tempconv
