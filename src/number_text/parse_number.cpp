#include <tempconv/number_text.hpp>

#include "detail/clinger_fast_path.hpp"
#include "detail/decimal_grammar.hpp"
#include "detail/decimal_parts.hpp"
#include "detail/eisel_lemire.hpp"
#include "detail/exact_rounding.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv {

namespace {

using namespace detail;

// Values from 10^40 up lie above every finite binary32, values below 10^−48
// under half the smallest subnormal, so texts beyond these places need no
// arithmetic and are never refused for their length.
constexpr std::int64_t largest_leading_place = 40;
constexpr std::int64_t smallest_leading_place = -48;
// The exact method's big integers hold every decimal within this budget.
constexpr std::int64_t largest_digit_budget = 375;
// Decimal digits that always fit in a 64-bit significand.
constexpr std::int64_t significand_digits = 19;

using Magnitude = std::expected<std::uint32_t, NumberRefusal>;

// D × 10^exponent, given the leading digits of D; truncated when digits
// other than zeros follow them, so that D lies strictly between
// leading_digits and leading_digits + 1 (times the power of ten dropped).
[[gnu::always_inline]] inline std::uint32_t round_decimal(std::uint64_t leading_digits, bool truncated,
                                                         std::int64_t exponent, const DecimalParts& decimal) noexcept
{
    if (!truncated) {
        if (auto value = clinger_fast_path(leading_digits, exponent)) return std::bit_cast<std::uint32_t>(*value);
    }
    // Below the table even 19 digits stay under 10^−48; above it one digit
    // already reaches 10^41.
    if (exponent < smallest_power_of_five) return positive_zero_bits;
    if (exponent > largest_power_of_five) return positive_infinity_bits;
    auto exponent_in_table = static_cast<int>(exponent);
    FastRounding fast = eisel_lemire(leading_digits, leading_digits + (truncated ? 1 : 0), exponent_in_table);
    if (fast.decided) [[likely]] return fast.bits;
    return round_exactly(decimal, fast.bits);
}

// With at most 19 digits the digit budget cannot be exceeded (that takes more
// than 155 significant digits once the cut-offs are passed), and the cut-offs
// only give what rounding gives, so the digits go to rounding as written.
std::uint32_t round_short_decimal(const DecimalParts& decimal, std::uint64_t digit_value) noexcept
{
    if (digit_value == 0) return positive_zero_bits;
    return round_decimal(digit_value, false, decimal.scaled_exponent(), decimal);
}

// The leading digits of a simplified decimal, at most 19 of them.
std::uint64_t leading_digits(const DecimalParts& decimal, std::int64_t count) noexcept
{
    auto taken = static_cast<std::size_t>(count);
    std::string_view integer = decimal.integer_digits.substr(0, taken);
    std::string_view fraction = decimal.fraction_digits.substr(0, taken - integer.size());
    std::uint64_t value = 0;
    const char* cursor = integer.data();
    scan_digits(cursor, integer.data() + integer.size(), value);
    cursor = fraction.data();
    scan_digits(cursor, fraction.data() + fraction.size(), value);
    return value;
}

Magnitude round_long_decimal(DecimalParts decimal) noexcept
{
    simplify(decimal);
    std::int64_t digits = decimal.significant_digits();
    if (digits == 0) return positive_zero_bits;
    std::int64_t leading_place = decimal.leading_place();
    if (leading_place > largest_leading_place) return positive_infinity_bits;
    if (leading_place < smallest_leading_place) return positive_zero_bits;
    if (decimal.digit_budget() > largest_digit_budget) return std::unexpected(NumberRefusal::Invalid);
    std::int64_t kept = std::min(digits, significand_digits);
    // The last digit of a simplified decimal is not "0", so any cut is a true truncation.
    return round_decimal(leading_digits(decimal, kept), digits > kept, leading_place - kept, decimal);
}

bool all_digits_zero(const DecimalText& decimal) noexcept
{
    return decimal.integer_digits.find_first_not_of('0') == std::string_view::npos &&
           decimal.fraction_digits.find_first_not_of('0') == std::string_view::npos;
}

// The magnitude that the text after its sign stands for.
Magnitude read_magnitude(std::string_view rest, bool negative) noexcept
{
    std::optional<DecimalText> decimal = scan_decimal(rest);
    if (!decimal) {
        if (auto word = read_word(rest)) return *word;
        return std::unexpected(NumberRefusal::Invalid);
    }
    ExponentValue exponent = decimal->exponent;
    if (exponent.beyond_reach) {
        bool vanishes = decimal->exponent_negative || all_digits_zero(*decimal);
        return vanishes ? positive_zero_bits : positive_infinity_bits;
    }
    DecimalParts parts{negative, decimal->integer_digits, decimal->fraction_digits, exponent.value};
    if (parts.significant_digits() <= significand_digits) return round_short_decimal(parts, decimal->digit_value);
    return round_long_decimal(parts);
}

} // namespace

std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept
{
    if (text.empty()) return std::unexpected(NumberRefusal::Empty);
    bool negative = text.front() == '-';
    text.remove_prefix(negative || text.front() == '+' ? 1 : 0);
    Magnitude magnitude = read_magnitude(text, negative);
    if (!magnitude) return std::unexpected(magnitude.error());
    // Negation flips the sign bit whatever the magnitude: −0, −inf, the NaN with its sign set.
    return std::bit_cast<float>(*magnitude | (negative ? detail::sign_bit : 0u));
}

} // namespace tempconv
