#pragma once
// The value of the digits after the exponent letter.

#include "digit_scanning.hpp"

#include <cstdint>

namespace tempconv {

// An exponent of 18 or more significant digits lies so far beyond the
// cut-offs that the magnitude is decided without reading it.
inline constexpr std::int64_t exponent_shortcut_digits = 18;

struct ExponentValue {
    bool beyond_reach = false; // 18 or more significant digits: the shortcut decides
    std::int64_t value = 0;    // otherwise the signed exponent (at most 17 digits)
};

// Advances cursor over the exponent's digits, reading their value on the
// way; leading "0" digits do not count.
[[gnu::always_inline]] inline ExponentValue scan_exponent(const char*& cursor, const char* end, bool negative) noexcept
{
    while (cursor != end && *cursor == '0') ++cursor;
    const char* significant = cursor;
    std::int64_t value = 0;
    for (; cursor != end && is_digit(*cursor); ++cursor)
        if (cursor - significant < exponent_shortcut_digits) value = value * 10 + (*cursor - '0');
    if (cursor - significant >= exponent_shortcut_digits) return {.beyond_reach = true};
    return {.value = negative ? -value : value};
}

} // namespace tempconv
