#pragma once
// The texts that the reading checks give to parse_number: a midpoint written
// out exactly and just above and below it, and a shortest text in the
// spellings that must not change its value. Each writer gives the digit
// budget of the text it wrote, worked out from how it was built.

#include "midpoint_decimal.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tempconv::parse_check {

// A text under construction, in place. A minus sign stands ready in front of
// it, so the negative text costs no copy.
class Text {
public:
    static constexpr std::size_t capacity = 320;

    void clear() noexcept { length_ = 0; }
    void append(std::string_view piece) noexcept
    {
        std::memcpy(characters_ + 1 + length_, piece.data(), piece.size());
        length_ += piece.size();
    }
    void append(char character) noexcept { characters_[1 + length_++] = character; }

    std::string_view view() const noexcept { return {characters_ + 1, length_}; }
    std::string_view negative_view() const noexcept { return {characters_, length_ + 1}; }

private:
    char characters_[1 + capacity] = {'-'};
    std::size_t length_ = 0;
};

// The budget of a decimal with this many significant digits (from the first
// to the last that is not "0") and this many places after the point once
// trailing zeros are gone: when there are places, the digits plus the places
// plus 17, which is what a reader pays to compare it exactly.
constexpr std::int64_t fraction_digit_budget(std::size_t significant_digits, std::size_t places) noexcept
{
    return static_cast<std::int64_t>(significant_digits + places) + 17;
}

// The midpoint in positional form: "0.00…5", "1.5", or a whole number.
std::int64_t write_midpoint(const ExactDecimal& midpoint, Text& text) noexcept;

// The midpoint followed by twenty 0s and a 1 (a point first for a whole number).
std::int64_t write_just_above(const ExactDecimal& midpoint, Text& text) noexcept;

// The midpoint less one unit in its last digit, followed by twenty 9s.
std::int64_t write_just_below(const ExactDecimal& midpoint, Text& text) noexcept;

// Spellings of a shortest text ("212", "0.5", "1.4e-45" never: no exponent)
// that keep its value.
enum class Spelling {
    AsWritten,    // 212
    TrailingZero, // 212.0, 0.50
    LeadingZero,  // 0212, 00.5
    ExponentZero, // 212e0
    PointLeft,    // 21.2e1, 0.05e1
    PointRight,   // 2120e-1, 5e-1
};
inline constexpr std::size_t spelling_count = 6;

void write_spelling(std::string_view shortest, Spelling spelling, Text& text) noexcept;

} // namespace tempconv::parse_check
