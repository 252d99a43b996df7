#pragma once
// The value of the digits after the exponent letter.

#include "digit_scanning.hpp"

#include <algorithm>
#include <cstdint>

namespace tempconv::detail {

// An exponent of 18 or more significant digits (10^17 or more) lies so far
// beyond the cut-offs that the magnitude is decided without reading it.
inline constexpr std::int64_t exponent_beyond_reach = 100'000'000'000'000'000;

struct ExponentValue {
    bool beyond_reach = false; // 18 or more significant digits: the shortcut decides
    std::int64_t value = 0;    // otherwise the signed exponent (at most 17 digits)
};

// Advances cursor over the exponent's digits, reading their value on the
// way. The value saturates at 10^17, so leading "0" digits cost nothing and
// any length of digits is safe.
inline ExponentValue scan_exponent(const char*& cursor, const char* end, bool negative) noexcept
{
    std::int64_t value = 0;
    for (; cursor != end && is_digit(*cursor); ++cursor)
        value = std::min(value * 10 + (*cursor - '0'), exponent_beyond_reach);
    if (value == exponent_beyond_reach) return {.beyond_reach = true};
    return {.value = negative ? -value : value};
}

} // namespace tempconv::detail
