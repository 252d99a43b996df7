#pragma once
// Number text: reading a temperature as a correctly rounded binary32 under one
// strict, locale-free notation, and writing a binary32 as the shortest
// positional decimal text that reads back as the same value.
// Neither direction allocates memory or keeps state.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string_view>

namespace tempconv {

namespace detail {
class NumberTextWriter;
} // namespace detail

// Why a text was not accepted as a number.
enum class NumberRefusal { Empty, Invalid };

// Reads text (already trimmed by the caller) as the binary32 nearest to the
// exact decimal value it writes, ties to even; or refuses it.
std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept;

// The text of one binary32: at most 48 ASCII characters, held in place.
// Only format_number makes one, so its length never exceeds the capacity.
class NumberText {
public:
    static constexpr std::size_t capacity = 48;

    // A view into this object: keep the NumberText while the view is used.
    // A temporary's view would dangle at the end of the statement, so asking
    // for one does not compile.
    std::string_view view() const& noexcept { return {reinterpret_cast<const char*>(characters_) + first_, length_}; }
    std::string_view view() const&& = delete;

private:
    friend class detail::NumberTextWriter;
    // Unwritten; the writer finishes every text it makes. The bytes outside
    // the text are never read, so they are left as they are rather than
    // cleared on every call (unsigned char, so that a copy of the whole
    // object copies them as they are, too).
    NumberText() noexcept {}

    // Room before and behind the text, so that the layout can copy its
    // pieces in blocks of fixed size, which is quicker than copying measured
    // lengths: before, the 8 leading zeros that a block of digits may start
    // with, the sign stored over them; behind, a whole block of 16 digits
    // after "0." and 44 zeros.
    static constexpr std::size_t room_before = 8;
    static constexpr std::size_t room_behind = 2 + 44 + 16 - capacity;

    unsigned char characters_[room_before + capacity + room_behind];
    std::uint8_t first_;
    std::uint8_t length_;
};

// The shortest positional text of value: "NaN", "inf", "-inf", "0" for both
// zeros, otherwise the fewest significant digits that single the value out,
// without an exponent.
NumberText format_number(float value) noexcept;

} // namespace tempconv
