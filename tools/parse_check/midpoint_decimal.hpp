#pragma once
// The exact decimal digits of the midpoints between neighbouring binary32
// values, from whole-number arithmetic in base 10^9 written for the checks
// alone, apart from the reader's own big integers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tempconv::parse_check {

// A non-negative decimal: digits × 10^−fraction_places, its first digit not
// "0". A midpoint has at most 113 digits (below 2^25 × 5^150).
struct ExactDecimal {
    static constexpr std::size_t capacity = 120;

    char digits[capacity];
    std::size_t digit_count = 0;
    std::size_t fraction_places = 0;

    std::string_view view() const noexcept { return {digits, digit_count}; }
};

// The midpoints above the patterns of one binade (one exponent field). Each
// is odd × 2^e with the binade's e: for e ≥ 0 the whole number odd × 2^e,
// for e < 0 the value odd × 5^−e / 10^−e, so the digits of odd × 5^−e with
// the point −e places from the right. The power of two or five is made once
// per binade, so each midpoint costs one short multiplication and the
// writing of its digits.
class BinadeMidpoints {
public:
    explicit BinadeMidpoints(std::uint32_t exponent_field) noexcept;

    std::uint32_t exponent_field() const noexcept { return exponent_field_; }

    // The midpoint between the pattern with this fraction field and the next
    // pattern up.
    void midpoint_above(std::uint32_t fraction, ExactDecimal& midpoint) const noexcept;

private:
    // 5^150 has 105 digits, odd × 5^150 at most 113: thirteen limbs.
    static constexpr std::size_t limb_capacity = 13;
    using Limbs = std::array<std::uint32_t, limb_capacity>;

    std::uint32_t exponent_field_;
    std::uint32_t implicit_bit_;
    std::size_t fraction_places_;
    Limbs power_{}; // lowest limb first
    std::size_t limb_count_ = 0;
};

} // namespace tempconv::parse_check
