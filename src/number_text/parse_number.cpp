#include <tempconv/number_text.hpp>

#include "detail/binary32_format.hpp"
#include "detail/clinger_fast_path.hpp"
#include "detail/decimal_grammar.hpp"
#include "detail/decimal.hpp"
#include "detail/digit_budget.hpp"
#include "detail/eisel_lemire.hpp"
#include "detail/exact_rounding.hpp"
#include "detail/small_powers_of_ten.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv {

namespace {

using namespace detail;

// What a decimal comes to before any rounding: a magnitude decided at once,
// a refusal, or leading digits to round, D lying in
// [leading_digits, leading_digits + 1) × 10^exponent when truncated and
// equal to leading_digits × 10^exponent otherwise.
struct Classified {
    enum class Outcome { Zero, Infinity, OverBudget, Round } outcome;
    std::uint64_t leading_digits = 0;
    bool truncated = false;
    int exponent = 0;
};

constexpr Classified zero{Classified::Outcome::Zero};
constexpr Classified infinity{Classified::Outcome::Infinity};

// Rounding needs the exponent within the table of powers of five, whose
// ends are cut-offs too (powers_of_five.hpp).
constexpr Classified digits_to_round(std::uint64_t leading_digits, bool truncated, std::int64_t exponent) noexcept
{
    if (exponent < smallest_power_of_five) return zero;
    if (exponent > largest_power_of_five) return infinity;
    return {Classified::Outcome::Round, leading_digits, truncated, static_cast<int>(exponent)};
}

// The "0" digits before the first other digit of the significand.
std::size_t leading_zero_digits(const Decimal& decimal) noexcept
{
    std::size_t zeros = leading_zero_count(decimal.integer_digits);
    if (zeros != decimal.integer_digits.size()) return zeros;
    return zeros + leading_zero_count(decimal.fraction_digits);
}

// The leading digits of a simplified decimal, at most 19 of them.
std::uint64_t leading_digits(const Decimal& decimal, std::int64_t count) noexcept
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

// More than 19 digits: simplified first, then cut off by its leading place,
// refused beyond the digit budget, and cut to 19 digits for rounding. The
// last digit of a simplified decimal is not "0", so any cut is a true
// truncation.
Classified classify_long(Decimal& decimal) noexcept
{
    simplify(decimal);
    std::int64_t digits = decimal.significant_digits();
    if (digits == 0) return zero;
    std::int64_t leading_place = decimal.leading_place();
    if (leading_place > binary32::largest_leading_place) return infinity;
    if (leading_place < binary32::smallest_leading_place) return zero;
    if (decimal.digit_budget() > digit_budget::largest_budget) return {Classified::Outcome::OverBudget};
    std::int64_t kept = std::min<std::int64_t>(digits, significand_digits);
    return digits_to_round(leading_digits(decimal, kept), digits > kept, leading_place - kept);
}

// The one classification before rounding. An exponent beyond reach is held
// at a magnitude that the cut-offs decide. Leading zeros add nothing to the
// value that the grammar read, so when at most 19 digits follow them that
// value is exact: the budget cannot be exceeded then (that takes more than
// 155 significant digits once the cut-offs are passed) and the cut-offs only
// give what rounding gives, so the digits go to rounding as written.
inline Classified classify_decimal(Decimal& decimal) noexcept
{
    std::int64_t digits = decimal.significant_digits();
    if (digits > significand_digits &&
        digits - static_cast<std::int64_t>(leading_zero_digits(decimal)) > significand_digits) [[unlikely]]
        return classify_long(decimal);
    if (decimal.digit_value == 0) return zero;
    return digits_to_round(decimal.digit_value, false, decimal.scaled_exponent());
}

// Clinger's fast path for exact digits, else Eisel-Lemire, else the exact
// comparison with the midpoint.
inline std::uint32_t round_decimal(const Classified& digits, const Decimal& decimal) noexcept
{
    if (!digits.truncated) {
        if (auto value = clinger_fast_path(digits.leading_digits, digits.exponent))
            return std::bit_cast<std::uint32_t>(*value);
    }
    FastRounding fast =
        eisel_lemire(digits.leading_digits, digits.leading_digits + (digits.truncated ? 1 : 0), digits.exponent);
    if (fast.decided) [[likely]]
        return fast.bits;
    return round_exactly(decimal, fast.bits);
}

using Magnitude = std::expected<std::uint32_t, NumberRefusal>;

// The magnitude that the text after its sign stands for.
inline Magnitude read_magnitude(std::string_view rest) noexcept
{
    std::optional<Decimal> decimal = scan_decimal(rest);
    if (!decimal) {
        if (auto word = read_word(rest)) return *word;
        return std::unexpected(NumberRefusal::Invalid);
    }
    Classified digits = classify_decimal(*decimal);
    switch (digits.outcome) {
    case Classified::Outcome::Zero: return binary32::positive_zero_bits;
    case Classified::Outcome::Infinity: return binary32::positive_infinity_bits;
    case Classified::Outcome::OverBudget: return std::unexpected(NumberRefusal::Invalid);
    case Classified::Outcome::Round: break;
    }
    return round_decimal(digits, *decimal);
}

// Negation flips the sign bit whatever the magnitude: −0, −inf, the NaN with
// its sign set.
constexpr float with_sign(std::uint32_t magnitude, bool negative) noexcept
{
    return std::bit_cast<float>(magnitude | (negative ? binary32::sign_bit : 0u));
}

// Any text after its sign; out of line, so that its frame stays off the path
// of the short decimals: inlined, the temperatures take 126.1 instructions a
// call rather than 109.1 (+16 %, make bench-instructions).
[[gnu::noinline]] std::expected<float, NumberRefusal> read_signed(std::string_view rest, bool negative) noexcept
{
    Magnitude magnitude = read_magnitude(rest);
    if (!magnitude) return std::unexpected(magnitude.error());
    return with_sign(*magnitude, negative);
}

// The short plain decimals of everyday use, "37.5" or "-12.25", come first:
// their digits are exact in binary32 and their power of ten at most 10^7, so
// Clinger's fast path settles each with one division.
static_assert(small_powers_of_ten[longest_short_decimal] - 1 <= largest_exact_significand &&
              static_cast<int>(longest_short_decimal) <= largest_exact_power_of_ten);

} // namespace

std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept
{
    if (text.empty()) return std::unexpected(NumberRefusal::Empty);
    bool negative = text.front() == '-';
    bool signed_text = negative || text.front() == '+';
    text = {text.data() + signed_text, text.size() - signed_text};
    if (auto decimal = detail::scan_short_decimal(text))
        return with_sign(std::bit_cast<std::uint32_t>(detail::exact_quotient(decimal->digits, decimal->places)),
                         negative);
    return read_signed(text, negative);
}

} // namespace tempconv
