#pragma once
// The exact method for the values the fast method cannot decide.

#include "decimal.hpp"

#include <cstdint>

namespace tempconv::detail {

// The correctly rounded bits of the decimal's magnitude, D × 10^exponent
// with its digits as the grammar read them, given candidate: the binary32
// that a lower bound of the value rounds to, the value itself lying below the
// midpoint after the next binary32 up. The digits must stay within the digit
// budget (digit_budget.hpp) once the zeros that carry no value are dropped.
std::uint32_t round_exactly(Decimal decimal, std::uint32_t candidate) noexcept;

} // namespace tempconv::detail
