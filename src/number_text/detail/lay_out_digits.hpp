#pragma once
// Writing chosen digits in plain positional notation, never with an exponent.

#include "binary32_format.hpp"
#include "digit_string.hpp"
#include "digit_writing.hpp"
#include "number_text_writer.hpp"
#include "powers_of_ten.hpp"

#include <tempconv/number_text.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace tempconv::detail {

namespace layout_steps {

// The leading places k of binary32 magnitudes, 0.d1…dn × 10^k: from the
// smallest subnormal, 2^−149 ≈ 1.4 × 10^−45, to the largest finite value,
// below 2^128 ≈ 3.4 × 10^38.
inline constexpr int smallest_place = powers_of_ten::floor_log10_of_power_of_two(binary32::smallest_unit_exponent) + 1;
inline constexpr int largest_place = powers_of_ten::floor_log10_of_power_of_two(binary32::largest_exponent + 1) + 1;

// Where the pieces of the text go for one leading place, counted from the
// text's start: the digits; the point; and the place that the digits after
// the point move to, to make room for it; and the text's length for each
// count of digits. Aligned so that an entry's offset is a shift of its index.
struct alignas(16) PlaceLayout {
    std::uint8_t digits_at;
    std::uint8_t point_at;
    std::uint8_t moved_to;
    std::uint8_t length[most_digits + 1];
};

// For k ≤ 0, "0.", then −k zeros, then the digits, none of which move; for
// k > 0, the digits, of which those from the k-th on move one place on for
// the point. When k ≥ n, the moved bytes and the point fall behind the
// text's end, and zeros stand between the digits and its end.
constexpr PlaceLayout layout_for(int k)
{
    PlaceLayout layout{};
    layout.digits_at = static_cast<std::uint8_t>(k <= 0 ? 2 - k : 0);
    layout.point_at = static_cast<std::uint8_t>(k <= 0 ? 1 : k);
    layout.moved_to = static_cast<std::uint8_t>(k <= 0 ? 1 : k + 1);
    for (int n = 1; n <= static_cast<int>(most_digits); ++n)
        layout.length[n] = static_cast<std::uint8_t>(k <= 0 ? 2 - k + n : k < n ? n + 1 : k);
    return layout;
}

inline constexpr auto place_layouts = [] {
    std::array<PlaceLayout, largest_place - smallest_place + 1> layouts{};
    for (int k = smallest_place; k <= largest_place; ++k)
        layouts[static_cast<std::size_t>(k - smallest_place)] = layout_for(k);
    return layouts;
}();

// Zeros before and after the digits are slices of one block of zeros,
// stored first and as long as the longest text.
constexpr char zeros[NumberText::capacity + 1] = "000000000000000000000000000000000000000000000000";

static_assert(smallest_place == -44 && largest_place == 39);
static_assert(layout_for(smallest_place).digits_at + DigitString::capacity <= NumberTextWriter::room_from_start &&
                  NumberText::capacity <= NumberTextWriter::room_from_start,
              "the digit block after the zeros of the smallest place, and the zeros");
static_assert(layout_for(largest_place).moved_to + DigitString::capacity <= NumberTextWriter::room_from_start,
              "the moved digits behind the end of the largest text");
static_assert(DigitString::capacity / 2 <= NumberTextWriter::room_before_start, "a block's leading zeros");

} // namespace layout_steps

// Writes the text of the magnitude 0.d1…dn × 10^k from start, and gives its
// length: "0." and zeros before the digits when k ≤ 0, a point inside them
// when 0 < k < n, zeros after them when k ≥ n. Every text takes the same
// few stores of fixed size, placed by a table indexed by k: the zeros; the
// digit block, its leading zeros before the place of the digits (over the
// zeros of the text, or before its start); the digits after the point
// moved on one place; the point. start is a NumberText's, with the room
// that it has around it.
inline std::size_t lay_out_digits(const DigitString& digits, char* start) noexcept
{
    using namespace layout_steps;
    int k = digits.decimal_exponent;
    unsigned count = digits.digit_count;
    assert(k >= smallest_place && k <= largest_place && count >= 1 && count <= most_digits);
    const PlaceLayout& place = place_layouts[static_cast<std::size_t>(k - smallest_place)];
    std::memcpy(start, zeros, NumberText::capacity);
    // The block is copied as the two words it was written as, which the
    // compiler then stores straight from registers.
    char* block = start + place.digits_at - digits.leading_zeros;
    std::memcpy(block, digits.digits, sizeof(std::uint64_t));
    std::memcpy(block + sizeof(std::uint64_t), digits.digits + sizeof(std::uint64_t), sizeof(std::uint64_t));
    std::memmove(start + place.moved_to, start + place.point_at, DigitString::capacity);
    start[place.point_at] = '.';
    return place.length[count];
}

} // namespace tempconv::detail
