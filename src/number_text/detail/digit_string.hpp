#pragma once
// The digits chosen for a magnitude: 0.d1…dn × 10^k.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tempconv::detail {

struct DigitString {
    static constexpr std::size_t capacity = 17;

    char digits[capacity]; // ASCII d1…dn; d1 and dn are never '0'
    std::uint8_t digit_count;
    std::int16_t decimal_exponent; // k

    std::string_view view() const noexcept { return {digits, digit_count}; }

    friend bool operator==(const DigitString& left, const DigitString& right) noexcept
    {
        return left.decimal_exponent == right.decimal_exponent && left.view() == right.view();
    }
};

} // namespace tempconv::detail
