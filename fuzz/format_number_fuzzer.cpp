// format_number over arbitrary 4-byte patterns: the fast digit method equals
// the exact procedure; the text's digits and their place are those of the
// exact procedure; the text has the plain positional form; and reading the
// text back, with parse_number and with strtof, gives the same value.

#include "detail/decoded_value.hpp"
#include "fuzz_failure.hpp"
#include <tempconv/number_text.hpp>
#include "detail/exact_shortest_digits.hpp"
#include "detail/shortest_digits.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace tempconv;
using namespace tempconv::detail;
using namespace tempconv::fuzzing;

struct PositionalDigits {
    std::string digits; // without leading and trailing zeros
    int exponent;       // the value is 0.digits × 10^exponent
};

// Reads the digits and their place back out of a text such as "0.0012" or "1200".
PositionalDigits positional_digits(std::string_view magnitude)
{
    std::size_t point = magnitude.find('.');
    std::string_view integer = magnitude.substr(0, point);
    std::string all(integer);
    if (point != std::string_view::npos) all += magnitude.substr(point + 1);
    std::size_t leading_zeros = all.find_first_not_of('0');
    std::size_t last = all.find_last_not_of('0');
    if (leading_zeros == std::string::npos) return {"", 0};
    return {all.substr(leading_zeros, last + 1 - leading_zeros),
            static_cast<int>(integer.size()) - static_cast<int>(leading_zeros)};
}

bool has_plain_form(std::string_view text)
{
    return text.size() <= NumberText::capacity && text.find_first_of("eE+ ") == std::string_view::npos &&
           text.back() != '.';
}

void check_finite_nonzero(std::uint32_t bits, std::string_view text, std::string_view input)
{
    DecodedValue decoded = decode_value(bits);
    DigitString exact = exact_shortest_digits(decoded);
    require(shortest_digits(decoded) == exact, "the fast method equals the exact procedure", input);

    bool negative = (bits >> 31) != 0;
    require(has_plain_form(text), "plain positional form, at most 48 characters", input);
    require(negative == text.starts_with('-'), "a minus sign exactly for negative values", input);
    PositionalDigits shown = positional_digits(negative ? text.substr(1) : text);
    require(shown.digits == exact.view() && shown.exponent == exact.decimal_exponent,
            "the text shows the exact procedure's digits at their place", input);

    auto read_back = parse_number(text);
    require(read_back && std::bit_cast<std::uint32_t>(*read_back) == bits, "parse_number reads the value back", input);
    std::string terminated(text);
    require(std::bit_cast<std::uint32_t>(std::strtof(terminated.c_str(), nullptr)) == bits,
            "strtof reads the value back", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size != 4) return -1;
    std::uint32_t bits;
    std::memcpy(&bits, data, 4);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    NumberText number_text = format_number(std::bit_cast<float>(bits));
    std::string_view text = number_text.view();

    std::uint32_t exponent_field = (bits >> 23) & 0xFF, fraction_field = bits & 0x7F'FFFF;
    bool negative = (bits >> 31) != 0;
    if (exponent_field == 0xFF && fraction_field != 0)
        require(text == "NaN", "NaN is written NaN", input);
    else if (exponent_field == 0xFF)
        require(text == (negative ? "-inf" : "inf"), "infinities", input);
    else if (exponent_field == 0 && fraction_field == 0)
        require(text == "0", "both zeros are written 0", input);
    else
        check_finite_nonzero(bits, text, input);
    return 0;
}
