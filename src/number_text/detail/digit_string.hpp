#pragma once
// The digits chosen for a magnitude: 0.d1…dn × 10^k.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tempconv::detail {

// The digits sit in a block of fixed size, after up to 8 leading zeros and
// before "0"s, so that the layout copies the block whole, the zeros around
// the digits with it.
struct DigitString {
    static constexpr std::size_t capacity = 16;

    char digits[capacity]; // "0" × leading_zeros, ASCII d1…dn, "0"s; d1 and dn are never '0'
    unsigned leading_zeros;
    unsigned digit_count;
    int decimal_exponent; // k

    std::string_view view() const noexcept { return {digits + leading_zeros, digit_count}; }

    friend bool operator==(const DigitString& left, const DigitString& right) noexcept
    {
        return left.decimal_exponent == right.decimal_exponent && left.view() == right.view();
    }
};

} // namespace tempconv::detail
