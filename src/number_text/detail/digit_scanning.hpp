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

inline std::uint64_t load_eight_bytes(const char* bytes) noexcept { return load_little_endian<std::uint64_t>(bytes); }

// The 1 to 7 bytes at bytes in the low bytes of a word, zeros above them,
// read without touching a byte past them: two overlapping four-byte loads,
// or three single bytes.
inline std::uint64_t load_short(const char* bytes, std::size_t count) noexcept
{
    if (count >= 4) {
        std::uint64_t first = load_little_endian<std::uint32_t>(bytes);
        std::uint64_t last = load_little_endian<std::uint32_t>(bytes + count - 4);
        return first | last << (8 * (count - 4));
    }
    std::uint64_t first = static_cast<unsigned char>(bytes[0]);
    std::uint64_t middle = static_cast<unsigned char>(bytes[count / 2]);
    std::uint64_t last = static_cast<unsigned char>(bytes[count - 1]);
    return first | middle << (8 * (count / 2)) | last << (8 * (count - 1));
}

// The top bit of each byte of word that is not a digit.
constexpr std::uint64_t non_digit_flags(std::uint64_t word) noexcept
{
    std::uint64_t offsets = word ^ 0x3030'3030'3030'3030u;
    return ((offsets + 0x7676'7676'7676'7676u) | offsets) & 0x8080'8080'8080'8080u;
}

// How many of the eight bytes, from the first, are digits.
// A byte becomes 0..9 after the xor exactly when it is a digit; adding 0x76
// sets the top bit of every other byte below 0x80, and the or catches the
// rest. Carries only run from a flagged byte to later ones, so the first
// flagged byte is always the first non-digit.
constexpr unsigned leading_digit_count(std::uint64_t word) noexcept
{
    std::uint64_t flagged = non_digit_flags(word);
    return flagged == 0 ? 8 : static_cast<unsigned>(std::countr_zero(flagged)) / 8;
}

// The value of eight digit bytes, the first byte the most significant digit:
// neighbouring digits are combined into pairs, pairs into fours and fours
// into eight, each step one multiplication that adds each lane times 10,
// 100 or 10,000 to the lane after it.
constexpr std::uint32_t eight_digit_value(std::uint64_t word) noexcept
{
    std::uint64_t digits = word - 0x3030'3030'3030'3030u;
    digits = (digits * (1 + (10u << 8)) >> 8) & 0x00FF'00FF'00FF'00FFu;
    digits = (digits * (1 + (100u << 16)) >> 16) & 0x0000'FFFF'0000'FFFFu;
    return static_cast<std::uint32_t>(digits * (1 + (std::uint64_t{10000} << 32)) >> 32);
}

static_assert(eight_digit_value(0x3837'3635'3433'3231u) == 12345678 &&
              eight_digit_value(0x3939'3939'3939'3939u) == 99999999);

// The value of the first count (1 to 8) digit bytes of word, moved behind
// "0" bytes that fill the word.
constexpr std::uint32_t leading_digits_value(std::uint64_t word, std::size_t count) noexcept
{
    return eight_digit_value(word << (8 * (8 - count)) | 0x3030'3030'3030'3030u >> (8 * count - 8) >> 8);
}

static_assert(leading_digits_value(0x3837'3635'3433'3231u, 3) == 123 &&
              leading_digits_value(0x3837'3635'3433'3231u, 8) == 12345678);

// Advances cursor over the digits that start there and folds them into value
// (value × 10 + digit, modulo 2^64: exact while at most 19 digits are read).
// Whole words of eight digits are combined at once; a shorter run at the
// end of a word is moved behind "0" bytes and combined the same way when it
// has four digits or more, and read digit by digit when it has fewer.
inline void scan_digits(const char*& cursor, const char* end, std::uint64_t& value) noexcept
{
    while (end - cursor >= 8) {
        std::uint64_t word = load_eight_bytes(cursor);
        unsigned count = leading_digit_count(word);
        if (count == 8) {
            value = value * 100000000 + eight_digit_value(word);
            cursor += 8;
            continue;
        }
        if (count >= 4) {
            value = value * small_powers_of_ten[count] + leading_digits_value(word, count);
            cursor += count;
            return;
        }
        for (const char* run_end = cursor + count; cursor != run_end; ++cursor)
            value = value * 10 + static_cast<unsigned>(*cursor - '0');
        return;
    }
    for (; cursor != end; ++cursor) {
        unsigned digit = static_cast<unsigned char>(*cursor) - unsigned{'0'};
        if (digit > 9) break;
        value = value * 10 + digit;
    }
}

// The number of "0" bytes at the start and at the end of digits, eight
// bytes at a time: a word of zeros is all "0" bytes, and otherwise its first
// (or last) nonzero byte ends the run.
inline std::size_t leading_zero_count(std::string_view digits) noexcept
{
    std::size_t count = 0;
    for (; digits.size() - count >= 8; count += 8) {
        std::uint64_t offsets = load_eight_bytes(digits.data() + count) ^ 0x3030'3030'3030'3030u;
        if (offsets != 0) return count + static_cast<std::size_t>(std::countr_zero(offsets)) / 8;
    }
    while (count != digits.size() && digits[count] == '0') ++count;
    return count;
}

inline std::size_t trailing_zero_count(std::string_view digits) noexcept
{
    std::size_t count = 0;
    for (; digits.size() - count >= 8; count += 8) {
        std::uint64_t offsets = load_eight_bytes(digits.data() + digits.size() - count - 8) ^ 0x3030'3030'3030'3030u;
        if (offsets != 0) return count + static_cast<std::size_t>(std::countl_zero(offsets)) / 8;
    }
    while (count != digits.size() && digits[digits.size() - count - 1] == '0') ++count;
    return count;
}

} // namespace tempconv::detail
