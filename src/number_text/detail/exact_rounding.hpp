#pragma once
// The exact method for the values the fast method cannot decide.

#include "decimal.hpp"

#include <cstdint>

namespace tempconv::detail {

// The correctly rounded bits of the decimal's magnitude, given candidate: the
// binary32 that a lower bound of the value rounds to, the value itself lying
// below the midpoint after the next binary32 up. The decimal's digits must
// stay within the digit budget.
std::uint32_t round_exactly(const Decimal& decimal, std::uint32_t candidate) noexcept;

} // namespace tempconv::detail
