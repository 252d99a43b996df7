#pragma once
// Fixed-capacity unsigned big integers for the exact methods of number reading
// and writing: 40 words of 32 bits (1,280 bits), always on the stack.
// Callers bound their operands (cut-offs, digit budget) so that no result
// exceeds the capacity; digit_budget.hpp proves it for reading. Growth past
// the capacity, and every other broken precondition, is checked in every
// build all the same: it stops the program at run time, and fails the
// compilation of a table built at compile time.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tempconv::detail {

// Not constexpr, so that reaching them in a constant expression is an error.
[[noreturn]] inline void big_integer_capacity_exceeded() noexcept { std::abort(); }
[[noreturn]] inline void big_integer_precondition_broken() noexcept { std::abort(); }

class BigInteger {
public:
    static constexpr std::size_t capacity_words = 40;

    constexpr BigInteger() noexcept = default;
    constexpr explicit BigInteger(std::uint64_t value) noexcept { assign(value); }

    constexpr void assign(std::uint64_t value) noexcept
    {
        words_[0] = static_cast<std::uint32_t>(value);
        words_[1] = static_cast<std::uint32_t>(value >> 32);
        used_ = value == 0 ? 0 : (words_[1] != 0 ? 2 : 1);
    }

    // Number of significant bits (0 for zero).
    constexpr std::size_t bit_length() const noexcept
    {
        if (used_ == 0) return 0;
        return 32 * (used_ - 1) + static_cast<std::size_t>(std::bit_width(words_[used_ - 1]));
    }

    // The bits [position, position + 64) as a 64-bit number, lower bits first.
    constexpr std::uint64_t bits_from(std::size_t position) const noexcept
    {
        std::uint64_t result = 0;
        for (std::size_t i = 0; i < 64; i += 32) {
            std::size_t bit = position + i;
            std::size_t word = bit / 32, shift = bit % 32;
            std::uint64_t chunk = word_at(word) >> shift;
            if (shift != 0) chunk |= static_cast<std::uint64_t>(word_at(word + 1)) << (32 - shift);
            result |= (chunk & 0xFFFF'FFFFu) << i;
        }
        return result;
    }

    constexpr void multiply_small(std::uint32_t factor) noexcept
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used_; ++i) {
            std::uint64_t product = static_cast<std::uint64_t>(words_[i]) * factor + carry;
            words_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        push_carry(carry);
        if (factor == 0) used_ = 0;
    }

    constexpr void add_small(std::uint32_t addend) noexcept
    {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < used_ && carry != 0; ++i) {
            std::uint64_t sum = static_cast<std::uint64_t>(words_[i]) + carry;
            words_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        push_carry(carry);
    }

    // Multiplies by 5^exponent, thirteen factors of five at a time.
    constexpr void multiply_power_of_five(unsigned exponent) noexcept
    {
        constexpr std::uint32_t five_to_13 = 1220703125u;
        for (; exponent >= 13; exponent -= 13) multiply_small(five_to_13);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 5;
        multiply_small(rest);
    }

    constexpr void multiply_power_of_ten(unsigned exponent) noexcept
    {
        multiply_power_of_five(exponent);
        shift_left(exponent);
    }

    constexpr void shift_left(std::size_t bits) noexcept
    {
        if (used_ == 0 || bits == 0) return;
        std::size_t word_shift = bits / 32, bit_shift = bits % 32;
        std::size_t new_used = used_ + word_shift + 1;
        if (new_used > capacity_words + 1) big_integer_capacity_exceeded();
        for (std::size_t i = new_used; i-- > word_shift;) {
            std::size_t source = i - word_shift;
            std::uint64_t high = source < used_ ? words_[source] : 0;
            std::uint64_t low = source >= 1 && source - 1 < used_ ? words_[source - 1] : 0;
            std::uint64_t combined = (high << bit_shift) | (bit_shift ? low >> (32 - bit_shift) : 0);
            if (i < capacity_words)
                words_[i] = static_cast<std::uint32_t>(combined);
            else if (static_cast<std::uint32_t>(combined) != 0)
                big_integer_capacity_exceeded();
        }
        for (std::size_t i = 0; i < word_shift; ++i) words_[i] = 0;
        used_ = new_used > capacity_words ? capacity_words : new_used;
        trim();
    }

    constexpr void add(const BigInteger& other) noexcept
    {
        std::size_t longest = used_ > other.used_ ? used_ : other.used_;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < longest; ++i) {
            std::uint64_t sum = static_cast<std::uint64_t>(word_at(i)) + other.word_at(i) + carry;
            words_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        used_ = longest;
        push_carry(carry);
    }

    // Subtracts other, which must not be larger than this number.
    constexpr void subtract(const BigInteger& other) noexcept
    {
        if (compare(*this, other) < 0) big_integer_precondition_broken();
        subtract_smaller(other);
    }

    // Three-way comparison: negative, zero or positive as left <, = or > right.
    friend constexpr int compare(const BigInteger& left, const BigInteger& right) noexcept
    {
        if (left.used_ != right.used_) return left.used_ < right.used_ ? -1 : 1;
        for (std::size_t i = left.used_; i-- > 0;)
            if (left.words_[i] != right.words_[i]) return left.words_[i] < right.words_[i] ? -1 : 1;
        return 0;
    }

    // Divides by divisor when the quotient is known to be below 10 (a digit),
    // leaving the remainder in place; the digit loops of Dragon4 need no more.
    constexpr unsigned take_digit(const BigInteger& divisor) noexcept
    {
        unsigned digit = 0;
        while (compare(*this, divisor) >= 0) {
            subtract_smaller(divisor);
            ++digit;
        }
        if (digit > 9) big_integer_precondition_broken();
        return digit;
    }

private:
    // The subtraction itself, for an other already known not to be larger.
    constexpr void subtract_smaller(const BigInteger& other) noexcept
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < used_; ++i) {
            std::int64_t difference = static_cast<std::int64_t>(words_[i]) - other.word_at(i) - borrow;
            borrow = difference < 0 ? 1 : 0;
            words_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        trim();
    }

    constexpr std::uint32_t word_at(std::size_t index) const noexcept { return index < used_ ? words_[index] : 0; }

    constexpr void push_carry(std::uint64_t carry) noexcept
    {
        if (carry == 0) return;
        if (used_ == capacity_words) big_integer_capacity_exceeded();
        words_[used_++] = static_cast<std::uint32_t>(carry);
    }

    constexpr void trim() noexcept
    {
        while (used_ > 0 && words_[used_ - 1] == 0) --used_;
    }

    std::array<std::uint32_t, capacity_words> words_{};
    std::size_t used_ = 0;
};

} // namespace tempconv::detail
