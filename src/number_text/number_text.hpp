#pragma once
// Number text: reading a temperature as a correctly rounded binary32 under one
// strict, locale-free notation, and writing a binary32 as the shortest
// positional decimal text that reads back as the same value.
// Neither direction allocates memory or keeps state.

#include "decoded_value.hpp"
#include "lay_out_digits.hpp"
#include "shortest_digits.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <expected>
#include <string_view>

namespace tempconv {

// Why a text was not accepted as a number.
enum class NumberRefusal { Empty, Invalid };

// Reads text (already trimmed by the caller) as the binary32 nearest to the
// exact decimal value it writes, ties to even; or refuses it.
std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept;

// The text of one binary32: at most 48 ASCII characters, held in place.
class NumberText {
public:
    static constexpr std::size_t capacity = 48;

    std::string_view view() const noexcept { return {characters_, length_}; }

    // Appends a piece of the text; the layout never exceeds the capacity.
    void append(std::string_view piece) noexcept
    {
        std::memcpy(characters_ + length_, piece.data(), piece.size());
        length_ = static_cast<std::uint8_t>(length_ + piece.size());
    }

private:
    friend void lay_out_digits(const DigitString& digits, NumberText& text) noexcept;

    // Room behind the capacity, so that the layout can copy its pieces in
    // blocks of fixed size, which is quicker than copying measured lengths:
    // after a sign and up to 17 digits, a whole block of 48 zeros.
    static constexpr std::size_t block_room = 1 + 17 + 48 - capacity;

    char characters_[capacity + block_room];
    std::uint8_t length_ = 0;
};

// The shortest positional text of value: "NaN", "inf", "-inf", "0" for both
// zeros, otherwise the fewest significant digits that single the value out,
// without an exponent. The steps, for tests and checking tools: classify and
// decode_value, shortest_digits (or its reference exact_shortest_digits),
// lay_out_digits.
NumberText format_number(float value) noexcept;

} // namespace tempconv
