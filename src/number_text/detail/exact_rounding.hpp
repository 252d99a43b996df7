#pragma once
// The exact method for the values the fast method cannot decide.

#include <cstdint>
#include <string_view>

namespace tempconv::detail {

// The correctly rounded bits of D × 10^exponent, D being the integer and
// fraction digits read as one whole number, given candidate: the binary32
// that a lower bound of the value rounds to, the value itself lying below the
// midpoint after the next binary32 up. The digits must stay within the digit
// budget (digit_budget.hpp) once the zeros that carry no value are dropped.
std::uint32_t round_exactly(std::string_view integer_digits, std::string_view fraction_digits, std::int64_t exponent,
                            std::uint32_t candidate) noexcept;

} // namespace tempconv::detail
