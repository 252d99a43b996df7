#include <tempconv/number_text.hpp>

#include "detail/binary32_format.hpp"
#include "detail/clinger_fast_path.hpp"
#include "detail/decimal.hpp"
#include "detail/decimal_grammar.hpp"
#include "detail/digit_budget.hpp"
#include "detail/eisel_lemire.hpp"
#include "detail/exact_rounding.hpp"
#include "detail/powers_of_five.hpp"
#include "detail/small_powers_of_ten.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv {

namespace {

using namespace detail;

// What a decimal comes to before any rounding.
enum class Outcome { Zero, Infinity, OverBudget, Round };

// The leading digits of a simplified decimal, at most 19 of them.
std::uint64_t leading_digits(const Decimal& decimal, std::int64_t count) noexcept
{
    auto taken = static_cast<std::size_t>(count);
    std::string_view integer = decimal.integer_digits.substr(0, taken);
    std::string_view fraction = decimal.fraction_digits.substr(0, taken - integer.size());
    std::uint64_t value = 0;
    const char* cursor = integer.data();
    read_digits(cursor, integer.data() + integer.size(), value);
    cursor = fraction.data();
    read_digits(cursor, fraction.data() + fraction.size(), value);
    return value;
}

// Rounding needs the exponent within the table of powers of five, whose
// ends are cut-offs too (powers_of_five.hpp).
Outcome digits_to_round(Decimal& decimal, std::int64_t significand_exponent) noexcept
{
    if (significand_exponent < smallest_power_of_five) return Outcome::Zero;
    if (significand_exponent > largest_power_of_five) return Outcome::Infinity;
    decimal.significand_exponent = static_cast<int>(significand_exponent);
    return Outcome::Round;
}

// More than 19 significant digits: simplified first, then cut off by its
// leading place, refused beyond the digit budget, and cut to 19 digits for
// rounding. The last digit of a simplified decimal is not "0", so any cut
// is a true truncation.
Outcome classify_long(Decimal& decimal) noexcept
{
    simplify(decimal);
    std::int64_t digits = decimal.significant_digits();
    if (digits == 0) return Outcome::Zero;
    std::int64_t leading_place = decimal.leading_place();
    if (leading_place > binary32::largest_leading_place) return Outcome::Infinity;
    if (leading_place < binary32::smallest_leading_place) return Outcome::Zero;
    if (decimal.digit_budget() > digit_budget::largest_budget) return Outcome::OverBudget;
    std::int64_t kept = std::min<std::int64_t>(digits, significand_digits);
    decimal.significand = leading_digits(decimal, kept);
    decimal.truncated = digits > kept;
    return digits_to_round(decimal, leading_place - kept);
}

// The one classification before rounding. Leading zeros add nothing to the
// significand that the grammar read, so when at most 19 digits follow them
// it is exact: the budget cannot be exceeded then (that takes more than 155
// significant digits once the cut-offs are passed) and the cut-offs only
// give what rounding gives, so the digits go to rounding as written.
Outcome classify(Decimal& decimal) noexcept
{
    std::int64_t digits = decimal.significant_digits();
    if (digits > significand_digits &&
        digits - static_cast<std::int64_t>(leading_zero_digits(decimal)) > significand_digits) [[unlikely]]
        return classify_long(decimal);
    if (decimal.significand == 0) return Outcome::Zero;
    return digits_to_round(decimal, decimal.scaled_exponent());
}

// Clinger's fast path for exact digits, else Eisel-Lemire, else the exact
// comparison with the midpoint.
std::uint32_t round_decimal(const Decimal& decimal) noexcept
{
    if (!decimal.truncated) {
        if (auto value = clinger_fast_path(decimal.significand, decimal.significand_exponent))
            return std::bit_cast<std::uint32_t>(*value);
    }
    FastRounding fast = eisel_lemire(decimal.significand, decimal.significand + (decimal.truncated ? 1 : 0),
                                     decimal.significand_exponent);
    if (fast.decided) [[likely]]
        return fast.bits;
    return round_exactly(decimal, fast.bits);
}

using Magnitude = std::expected<std::uint32_t, NumberRefusal>;

// The magnitude that the text after its sign stands for.
Magnitude read_magnitude(std::string_view rest) noexcept
{
    std::optional<Decimal> decimal = read_decimal(rest);
    if (!decimal) {
        if (auto word = read_word(rest)) return *word;
        return std::unexpected(NumberRefusal::Invalid);
    }
    switch (classify(*decimal)) {
    case Outcome::Zero: return binary32::positive_zero_bits;
    case Outcome::Infinity: return binary32::positive_infinity_bits;
    case Outcome::OverBudget: return std::unexpected(NumberRefusal::Invalid);
    case Outcome::Round: break;
    }
    return round_decimal(*decimal);
}

} // namespace

// Negation flips the sign bit whatever the magnitude: −0, −inf, the NaN with
// its sign set.
std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept
{
    if (text.empty()) return std::unexpected(NumberRefusal::Empty);
    bool negative = text.front() == '-';
    bool signed_text = negative || text.front() == '+';
    Magnitude magnitude = read_magnitude(text.substr(signed_text ? 1 : 0));
    if (!magnitude) return std::unexpected(magnitude.error());
    return std::bit_cast<float>(*magnitude | (negative ? binary32::sign_bit : 0u));
}

} // namespace tempconv
