// format_number beside Dragonbox (an anchor, when installed: its digits
// with ties away from zero, laid out positionally by the project's layout,
// so that both rows do the same job), zmij (the other anchor, when its
// sources are there: its own text, and its digits laid out positionally by a
// routine of the benchmark's own, see zmij_rows.hpp), std::to_chars and
// snprintf, on the same values, one out-of-line call per value: (a) random
// finite bit patterns, (b) temperatures as read from texts of 1 to 3
// decimals, (c) the results of converting such temperatures. 1,000,000
// values a family, made from a fixed seed. std::to_chars shortest and zmij
// write an exponent for large and small values; std::chars_format::fixed is
// positional like format_number.

#include <tempconv/number_text.hpp>

#include "bench_main.hpp"
#include "detail/binary32_format.hpp"
#include "detail/decoded_value.hpp"
#include "detail/digit_writing.hpp"
#include "detail/exact_shortest_digits.hpp"
#include "detail/lay_out_digits.hpp"
#include "detail/number_text_writer.hpp"
#include "detail/shortest_digits.hpp"
#include "family_rows.hpp"

#include <benchmark/benchmark.h>

#ifdef TEMPCONV_HAVE_DRAGONBOX
#include <dragonbox/dragonbox.h>
#endif

#ifdef TEMPCONV_HAVE_ZMIJ
#include "zmij_rows.hpp"
#endif

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tempconv;

constexpr std::size_t value_count = 1'000'000;

std::vector<float> random_finite_values()
{
    std::mt19937 generator(20261222);
    std::vector<float> values;
    while (values.size() < value_count) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(generator()));
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

// −100 to 200 with 1 to 3 decimals, as parse_number reads them.
std::vector<float> temperatures()
{
    std::mt19937_64 random(2);
    std::vector<float> values;
    while (values.size() < value_count) {
        int decimals = 1 + static_cast<int>(random() % 3);
        long long scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        long long units =
            static_cast<long long>(random() % (300ull * static_cast<unsigned long long>(scale) + 1)) - 100 * scale;
        std::string text = std::to_string(units) + "e-" + std::to_string(decimals);
        values.push_back(parse_number(text).value_or(0.0f));
    }
    return values;
}

// Answers from −60.0 to 129.9 in steps of a tenth, converted alternately from
// Fahrenheit and from Celsius in three binary32 steps.
std::vector<float> converted_temperatures()
{
    std::vector<float> values;
    for (std::size_t index = 0; values.size() < value_count; ++index) {
        float answer = static_cast<float>(static_cast<int>(index % 1900) - 600) / 10.0f;
        float t;
        if (index % 2 == 0) {
            t = answer - 32.0f;
            t = t * 5.0f;
            t = t / 9.0f;
        } else {
            t = answer * 9.0f;
            t = t / 5.0f;
            t = t + 32.0f;
        }
        values.push_back(t);
    }
    return values;
}

using Family = bench_support::Family<std::vector<float>>;

constexpr Family families[] = {
    {"random_patterns", random_finite_values}, {"temperatures", temperatures}, {"converted", converted_temperatures}};

// The writers, each one out-of-line call named for its row.

[[gnu::noinline]] void format_number_call(float value)
{
    NumberText text = format_number(value);
    benchmark::DoNotOptimize(text);
}

#ifdef TEMPCONV_HAVE_DRAGONBOX
// format_number with Dragonbox choosing the digits: an out-of-line function
// like format_number, so that both rows make the same calls.
[[gnu::noinline]] NumberText format_with_dragonbox(float value)
{
    using detail::NumberTextWriter;
    auto bits = std::bit_cast<std::uint32_t>(value);
    if (!detail::has_digits(bits)) return format_number(value); // NaN, infinities and zeros: no digits to choose
    auto decimal = jkj::dragonbox::to_decimal(value, jkj::dragonbox::policy::sign::ignore,
                                              jkj::dragonbox::policy::binary_to_decimal_rounding::away_from_zero);
    NumberText text = NumberTextWriter::empty_text();
    std::size_t length = detail::lay_out_digits(
        detail::digit_string_of(decimal.significand / 10, decimal.significand % 10, decimal.exponent),
        NumberTextWriter::start(text));
    NumberTextWriter::finish(text, length, (bits & detail::binary32::sign_bit) != 0);
    return text;
}

[[gnu::noinline]] void dragonbox_call(float value)
{
    NumberText text = format_with_dragonbox(value);
    benchmark::DoNotOptimize(text);
}
#endif

[[gnu::noinline]] void to_chars_call(float value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
}

[[gnu::noinline]] void to_chars_fixed_call(float value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(buffer);
}

[[gnu::noinline]] void snprintf_call(float value)
{
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(buffer);
}

// The digit choice alone, by the fast method and by the exact reference.
[[gnu::noinline]] void shortest_digits_call(float value)
{
    auto bits = std::bit_cast<std::uint32_t>(value);
    if (detail::classify(bits) == detail::ValueClass::Zero) return;
    auto digits = detail::shortest_digits(detail::decode_value(bits));
    benchmark::DoNotOptimize(digits);
}

[[gnu::noinline]] void exact_shortest_digits_call(float value)
{
    auto bits = std::bit_cast<std::uint32_t>(value);
    if (detail::classify(bits) == detail::ValueClass::Zero) return;
    auto digits = detail::exact_shortest_digits(detail::decode_value(bits));
    benchmark::DoNotOptimize(digits);
}

using Writer = bench_support::RowFunction<float, void>;

constexpr Writer writers[] = {
    {"format_number", format_number_call},
#ifdef TEMPCONV_HAVE_DRAGONBOX
    {"dragonbox", dragonbox_call},
#endif
#ifdef TEMPCONV_HAVE_ZMIJ
    {"zmij", zmij_rows::zmij_call},
    {"zmij_positional", zmij_rows::zmij_positional_call},
#endif
    {"to_chars", to_chars_call},
    {"to_chars_fixed", to_chars_fixed_call},
    {"snprintf", snprintf_call},
    {"shortest_digits", shortest_digits_call},
    {"exact_shortest_digits", exact_shortest_digits_call},
};

} // namespace

int main(int argc, char** argv)
{
    return bench_support::run_benchmarks(argc, argv, bench_support::rows_of(families, writers), "format_number",
                                         {"dragonbox", "zmij", "zmij_positional"}, value_count);
}
