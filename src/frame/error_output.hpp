#pragma once
// Standard error, written straight to descriptor 2 without a buffer.
// A failed write is ignored: with standard error closed or broken, what was
// meant for it is lost and nothing else changes. Safe in a signal handler.

#include <cstdint>
#include <string_view>

namespace tempconv {

void write_error(std::string_view text) noexcept;

void write_error_decimal(std::uintmax_t number) noexcept;

// Writes number as "0x" and sixteen lower-case hexadecimal digits.
void write_error_address(std::uintptr_t address) noexcept;

} // namespace tempconv
