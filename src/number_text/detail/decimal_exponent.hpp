#pragma once
// The value of the digits after the exponent letter.

#include "digit_scanning.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tempconv::detail {

// An exponent's magnitude is held at most 10^18, which changes no result: a
// decimal scaled by 10^±10^18 lies beyond the cut-offs whatever its digits,
// as long as it has fewer than 10^18 − 48 of them, and no text in memory
// has (address spaces end below 2^57 bytes). Counts of digits and such
// exponents then add up safely within 63 bits.
inline constexpr std::int64_t largest_exponent_magnitude = 1'000'000'000'000'000'000;

// The magnitude spelt by the bytes from cursor to end, the last ones of the
// text, or nothing unless they are one or more digits. tail holds the text's
// last eight bytes (zeros in place of any before its start), the first of
// them lowest. Up to eight digits, as in every exponent in practice, are read
// in that word at once, the bytes before them made "0"; a longer run digit
// by digit, holding its value, which keeps leading "0" digits free and any
// length safe.
inline std::optional<std::int64_t> exponent_magnitude(const char* cursor, const char* end, std::uint64_t tail) noexcept
{
    auto count = static_cast<std::size_t>(end - cursor);
    if (count - 1 < 8) {
        std::uint64_t before = (std::uint64_t{1} << (8 * (8 - count))) - 1;
        std::uint64_t digits = (tail & ~before) | (0x3030'3030'3030'3030u & before);
        if (non_digit_flags(digits) != 0) return std::nullopt;
        return eight_digit_value(digits);
    }
    if (count == 0) return std::nullopt;
    std::uint64_t magnitude = 0; // at most 10^19 + 9 on the way, well within 64 bits
    for (; cursor != end; ++cursor) {
        if (!is_digit(*cursor)) return std::nullopt;
        magnitude = std::min<std::uint64_t>(magnitude * 10 + static_cast<unsigned char>(*cursor - '0'),
                                            largest_exponent_magnitude);
    }
    return static_cast<std::int64_t>(magnitude);
}

} // namespace tempconv::detail
