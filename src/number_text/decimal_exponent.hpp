#pragma once
// The value of the digits after the exponent letter.

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tempconv {

// An exponent of 18 or more significant digits lies so far beyond the
// cut-offs that the magnitude is decided without reading it.
inline constexpr std::size_t exponent_shortcut_digits = 18;

struct ExponentValue {
    bool beyond_reach = false; // 18 or more significant digits: the shortcut decides
    std::int64_t value = 0;    // otherwise the signed exponent (at most 17 digits)
};

constexpr ExponentValue read_exponent(std::string_view digits, bool negative) noexcept
{
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() >= exponent_shortcut_digits) return {.beyond_reach = true};
    std::int64_t value = 0;
    for (char digit : digits) value = value * 10 + (digit - '0');
    return {.value = negative ? -value : value};
}

} // namespace tempconv
