#pragma once
// Reading runs of decimal digits eight bytes at a time (SWAR: the eight bytes
// are tested and combined as one 64-bit word, its first byte lowest).

#include "little_endian_words.hpp"
#include "small_powers_of_ten.hpp"

#include <bit>
#include <cstdint>
#include <string_view>

namespace tempconv::detail {

constexpr bool is_digit(char byte) noexcept { return static_cast<unsigned char>(byte - '0') < 10; }

// The bytes from bytes up to end, at most eight, in a word with zeros above
// them, read without touching a byte past end: one load for eight, two
// overlapping four-byte loads for four to seven, single bytes for fewer.
inline std::uint64_t load_up_to_eight(const char* bytes, const char* end) noexcept
{
    auto count = static_cast<std::size_t>(end - bytes);
    if (count >= 8) return load_little_endian<std::uint64_t>(bytes);
    if (count >= 4) {
        std::uint64_t first = load_little_endian<std::uint32_t>(bytes);
        std::uint64_t last = load_little_endian<std::uint32_t>(bytes + count - 4);
        return first | last << (8 * (count - 4));
    }
    if (count == 0) return 0;
    std::uint64_t first = static_cast<unsigned char>(bytes[0]);
    std::uint64_t middle = static_cast<unsigned char>(bytes[count / 2]);
    std::uint64_t last = static_cast<unsigned char>(bytes[count - 1]);
    return first | middle << (8 * (count / 2)) | last << (8 * (count - 1));
}

// The value of eight bytes of digit values 0 to 9, the first byte the most
// significant digit: neighbouring digits are combined into pairs, pairs into
// fours and fours into eight, each step one multiplication that adds a lane
// times 10, 100 or 10,000 to its neighbour.
constexpr std::uint32_t eight_digit_value(std::uint64_t digits) noexcept
{
    digits = (digits * (1 + (10u << 8)) >> 8) & 0x00FF'00FF'00FF'00FFu;
    digits = (digits * (1 + (100u << 16)) >> 16) & 0x0000'FFFF'0000'FFFFu;
    return static_cast<std::uint32_t>(digits * (1 + (std::uint64_t{10000} << 32)) >> 32);
}

// The digits that open a word: how many, 0 to 8, and their value.
struct DigitChunk {
    unsigned count;
    std::uint32_t value;
};

// A byte is a digit exactly when it becomes 0 to 9 after the xor; adding
// 0x76 then sets the top bit of every other byte below 0x80, and the or
// catches the rest. Carries only run from a flagged byte to later ones, so
// the first flagged byte is always the first non-digit. The digits before
// it are shifted to the top of the word, behind zeros, and combined at once.
constexpr DigitChunk leading_digits(std::uint64_t word) noexcept
{
    std::uint64_t offsets = word ^ 0x3030'3030'3030'3030u;
    std::uint64_t flags = ((offsets + 0x7676'7676'7676'7676u) | offsets) & 0x8080'8080'8080'8080u;
    auto digit_bits = static_cast<unsigned>(std::countr_zero(flags)) & ~7u; // 8 per digit, 64 for no flag
    std::uint64_t aligned = digit_bits == 0 ? 0 : offsets << (64 - digit_bits);
    return {digit_bits / 8, eight_digit_value(aligned)};
}

// Advances cursor over the digits that start there and folds them into value
// (value × 10 + digit for each, modulo 2^64: exact while at most 19 digits
// are read), eight at a time: a run of up to eight digits takes one step.
inline void read_digits(const char*& cursor, const char* end, std::uint64_t& value) noexcept
{
    DigitChunk chunk;
    do {
        chunk = leading_digits(load_up_to_eight(cursor, end));
        value = value * small_powers_of_ten[chunk.count] + chunk.value;
        cursor += chunk.count;
    } while (chunk.count == 8);
}

// The number of "0" bytes at the start and at the end of digits, eight
// bytes at a time: a word of zeros is all "0" bytes, and otherwise its first
// (or last) nonzero byte ends the run.
inline std::size_t leading_zero_count(std::string_view digits) noexcept
{
    std::size_t count = 0;
    for (; digits.size() - count >= 8; count += 8) {
        std::uint64_t offsets = load_little_endian<std::uint64_t>(digits.data() + count) ^ 0x3030'3030'3030'3030u;
        if (offsets != 0) return count + static_cast<std::size_t>(std::countr_zero(offsets)) / 8;
    }
    while (count != digits.size() && digits[count] == '0') ++count;
    return count;
}

inline std::size_t trailing_zero_count(std::string_view digits) noexcept
{
    std::size_t count = 0;
    for (; digits.size() - count >= 8; count += 8) {
        std::uint64_t offsets =
            load_little_endian<std::uint64_t>(digits.data() + digits.size() - count - 8) ^ 0x3030'3030'3030'3030u;
        if (offsets != 0) return count + static_cast<std::size_t>(std::countl_zero(offsets)) / 8;
    }
    while (count != digits.size() && digits[digits.size() - count - 1] == '0') ++count;
    return count;
}

} // namespace tempconv::detail
