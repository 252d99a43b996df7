#include <tempconv/number_text.hpp>

#include "detail/binary32_format.hpp"
#include "detail/clinger_fast_path.hpp"
#include "detail/decimal_grammar.hpp"
#include "detail/decimal.hpp"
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

// What a decimal comes to before any rounding: a magnitude decided at once,
// a refusal, or digits to round.
enum class Classification { Zero, Infinity, OverBudget, Round };

// Rounding needs the exponent within the table of powers of five, whose
// ends are cut-offs too (powers_of_five.hpp).
constexpr Classification by_exponent(std::int64_t exponent) noexcept
{
    if (exponent < smallest_power_of_five) return Classification::Zero;
    if (exponent > largest_power_of_five) return Classification::Infinity;
    return Classification::Round;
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
// refused beyond the digit budget, and cut to its leading 19 digits for
// rounding. The last digit of a simplified decimal is not "0", so any cut
// is a true truncation.
Classification classify_long(Decimal& decimal) noexcept
{
    simplify(decimal);
    std::int64_t digits = decimal.significant_digits();
    if (digits == 0) return Classification::Zero;
    std::int64_t leading_place = decimal.leading_place();
    if (leading_place > binary32::largest_leading_place) return Classification::Infinity;
    if (leading_place < binary32::smallest_leading_place) return Classification::Zero;
    if (decimal.digit_budget() > digit_budget::largest_budget) return Classification::OverBudget;
    std::int64_t kept = std::min<std::int64_t>(digits, significand_digits);
    decimal.digit_value = leading_digits(decimal, kept);
    decimal.truncated = digits > kept;
    decimal.exponent = leading_place - kept;
    return by_exponent(decimal.exponent);
}

// The one classification before rounding. An exponent beyond reach is held
// at a magnitude that the cut-offs decide. Leading zeros add nothing to the
// value that the grammar read, so when at most 19 digits follow them that
// value is exact: the budget cannot be exceeded then (that takes more than
// 155 significant digits once the cut-offs are passed) and the cut-offs only
// give what rounding gives, so the digits go to rounding as written.
inline Classification classify(Decimal& decimal) noexcept
{
    std::int64_t digits = decimal.significant_digits();
    if (digits > significand_digits &&
        digits - static_cast<std::int64_t>(leading_zero_digits(decimal)) > significand_digits) [[unlikely]]
        return classify_long(decimal);
    if (decimal.digit_value == 0) return Classification::Zero;
    return by_exponent(decimal.exponent);
}

// A value that one word of Eisel-Lemire leaves near a midpoint: its closer
// look, then the exact comparison, rest being the text after the sign. So
// rare that it reads the digits again rather than have the usual path keep
// their views across a call.
std::uint32_t round_undecided(std::string_view rest, std::uint64_t digits, bool truncated, int exponent) noexcept
{
    FastRounding closely = eisel_lemire_closely(digits, truncated, exponent);
    if (closely.decided) return closely.bits;
    // The same text matched the grammar before.
    return round_exactly(*scan_decimal(rest, read_first_word(rest)), // NOLINT(bugprone-unchecked-optional-access)
                         closely.bits);
}

// Clinger's fast path for exact digits, else Eisel-Lemire, else the exact
// comparison with the midpoint.
inline std::uint32_t round_decimal(const Decimal& decimal, std::string_view rest) noexcept
{
    if (!decimal.truncated) {
        if (auto value = clinger_fast_path(decimal.digit_value, decimal.exponent))
            return std::bit_cast<std::uint32_t>(*value);
    }
    FastRounding fast = eisel_lemire(decimal.digit_value, decimal.truncated, static_cast<int>(decimal.exponent));
    if (fast.decided) [[likely]]
        return fast.bits;
    return round_undecided(rest, decimal.digit_value, decimal.truncated, static_cast<int>(decimal.exponent));
}

// Negation flips the sign bit whatever the magnitude: −0, −inf, the NaN with
// its sign set.
constexpr float with_sign(std::uint32_t magnitude, bool negative) noexcept
{
    return std::bit_cast<float>(magnitude | (negative ? binary32::sign_bit : 0u));
}

// Any text that its first word does not settle, rest being the text after
// the sign: the rest of the grammar, the classification, the rounding. Out
// of line, so that its frame stays off the path of the short decimals:
// inlined, the temperatures take 131.1 instructions a call rather than 108.2
// (+21 %, make bench-instructions).
[[gnu::noinline]] std::expected<float, NumberRefusal> read_signed(std::string_view rest, WordStart first,
                                                                  bool negative) noexcept
{
    std::optional<Decimal> decimal = scan_decimal(rest, first);
    if (!decimal) {
        if (auto word = read_word(rest)) return with_sign(*word, negative);
        return std::unexpected(NumberRefusal::Invalid);
    }
    switch (classify(*decimal)) {
    case Classification::Zero: return with_sign(binary32::positive_zero_bits, negative);
    case Classification::Infinity: return with_sign(binary32::positive_infinity_bits, negative);
    case Classification::OverBudget: return std::unexpected(NumberRefusal::Invalid);
    case Classification::Round: break;
    }
    return with_sign(round_decimal(*decimal, rest), negative);
}

} // namespace

// The grammar's quickest outcome comes first: a plain decimal lying whole in
// its first word, "37.5" or "-12.25". Its at most seven digits and six
// places lie far inside every cut-off, so it goes to rounding as written, and
// within the limits of Clinger's fast path, which settles it at once.
static_assert(small_powers_of_ten[longest_plain_decimal] - 1 <= largest_exact_significand &&
              static_cast<int>(longest_plain_decimal) - 1 <= largest_exact_power_of_ten);

std::expected<float, NumberRefusal> parse_number(std::string_view text) noexcept
{
    if (text.size() < 2) [[unlikely]] { // nothing, or one byte that may be a lone sign
        if (text.empty()) return std::unexpected(NumberRefusal::Empty);
        if (text.front() == '-' || text.front() == '+') return std::unexpected(NumberRefusal::Invalid);
    }
    // "+" and "-" lie two apart: one test for either, without a branch, as
    // the sign of a text is random.
    char sign = text.front();
    bool signed_text = (static_cast<unsigned char>(sign - '+') & ~2u) == 0;
    std::string_view rest{text.data() + signed_text, text.size() - signed_text};
    FirstWord first = read_first_word(rest);
    if (first.plain) {
        if (auto value = clinger_fast_path(first.plain->digit_value, first.plain->exponent))
            return with_sign(std::bit_cast<std::uint32_t>(*value), sign == '-');
    }
    return read_signed(rest, first, sign == '-');
}

} // namespace tempconv
