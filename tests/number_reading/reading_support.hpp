#pragma once
// Shared helpers of the number-reading tests: the outcome of a text as bits
// or a refusal, the independent reference reader, and an independent
// classification of texts by the notation and the digit budget.

#include <tempconv/number_text.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>

namespace tempconv::testing {

using Outcome = std::variant<std::uint32_t, NumberRefusal>;

inline Outcome read_outcome(std::string_view text)
{
    auto result = parse_number(text);
    if (!result) return result.error();
    return std::bit_cast<std::uint32_t>(*result);
}

inline std::string describe(const Outcome& outcome)
{
    if (auto* refusal = std::get_if<NumberRefusal>(&outcome))
        return *refusal == NumberRefusal::Empty ? "Empty" : "Invalid";
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", std::get<std::uint32_t>(outcome));
    return hex;
}

// glibc's strtof is correctly rounded in the C locale; it reads the decimals
// of the strict notation the same way, so it serves as the reference value.
inline std::uint32_t reference_bits(const std::string& text)
{
    return std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr));
}

// The notation written as a regular expression, apart from the reader's scanner.
inline bool matches_notation(const std::string& text)
{
    static const std::regex notation(R"([+-]?(([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?|inf|NaN))");
    return std::regex_match(text, notation);
}

// What the rules make of a decimal in the notation before any rounding: a
// fixed magnitude (from the shortcut, zero digits or a cut-off), a refusal
// for the budget, or nothing when the value has to be rounded.
enum class Verdict { Zero, Infinity, OverBudget, Rounded };

struct Classification {
    Verdict verdict;
    long long digit_budget = 0;
};

// Works on the digit string as a whole: the significant digits run from the
// first to the last digit that is not "0", whatever the point does.
inline Classification classify_decimal(std::string_view text)
{
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    std::size_t letter = text.find_first_of("eE");
    std::string_view significand = text.substr(0, letter);
    long long exponent = 0;
    bool exponent_negative = false;
    if (letter != std::string_view::npos) {
        std::string_view written = text.substr(letter + 1);
        if (written[0] == '+' || written[0] == '-') {
            exponent_negative = written[0] == '-';
            written.remove_prefix(1);
        }
        while (written.size() > 1 && written[0] == '0') written.remove_prefix(1);
        bool all_zero = significand.find_first_of("123456789") == std::string_view::npos;
        if (written.size() >= 18 && written != "0")
            return {exponent_negative || all_zero ? Verdict::Zero : Verdict::Infinity};
        exponent = std::stoll(std::string(written)) * (exponent_negative ? -1 : 1);
    }
    std::size_t point = significand.find('.');
    std::string digits(significand);
    if (point != std::string_view::npos)
        digits.erase(point, 1);
    else
        point = digits.size();
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {Verdict::Zero};
    std::size_t last = digits.find_last_not_of('0');
    long long significant = static_cast<long long>(last - first + 1);
    long long leading_place = exponent + static_cast<long long>(point) - static_cast<long long>(first);
    long long scaled = exponent + static_cast<long long>(point) - 1 - static_cast<long long>(last);
    long long budget = scaled >= 0 ? significant + scaled : significant - scaled + 17;
    if (leading_place > 40) return {Verdict::Infinity, budget};
    if (leading_place < -48) return {Verdict::Zero, budget};
    if (budget > 375) return {Verdict::OverBudget, budget};
    return {Verdict::Rounded, budget};
}

} // namespace tempconv::testing
