#pragma once
// The value of the digits after the exponent letter.

#include "digit_scanning.hpp"

#include <algorithm>
#include <cstdint>

namespace tempconv::detail {

// An exponent's magnitude is held at most 10^18, which changes no result: a
// decimal scaled by 10^±10^18 lies beyond the cut-offs whatever its digits,
// as long as it has fewer than 10^18 − 48 of them, and no text in memory
// has (address spaces end below 2^57 bytes). Counts of digits and such
// exponents then add up safely within 63 bits.
inline constexpr std::int64_t largest_exponent_magnitude = 1'000'000'000'000'000'000;

// Advances cursor over the exponent's digits, reading their value on the
// way. Holding the value keeps leading "0" digits free and any length safe.
inline std::int64_t scan_exponent(const char*& cursor, const char* end, bool negative) noexcept
{
    std::uint64_t magnitude = 0; // at most 10^19 + 9 on the way, well within 64 bits
    for (; cursor != end && is_digit(*cursor); ++cursor)
        magnitude = std::min<std::uint64_t>(magnitude * 10 + static_cast<unsigned char>(*cursor - '0'),
                                            largest_exponent_magnitude);
    auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

} // namespace tempconv::detail
