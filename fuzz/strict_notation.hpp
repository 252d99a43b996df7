#pragma once
// A model of the number notation, written apart from the reader so that the
// fuzzer can judge it: which texts must be refused and why, which are the two
// words, and which are decimals whose value a correctly rounded reference
// reader must give.

#include <tempconv/number_text.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv::fuzzing {

enum class Verdict { Refused, Word, Decimal };

struct Judgement {
    Verdict verdict;
    NumberRefusal refusal = NumberRefusal::Invalid; // for Refused
    std::uint32_t word_bits = 0;                    // for Word
};

struct DecimalShape {
    std::string_view integer_digits;
    std::string_view fraction_digits;
    std::string_view exponent_digits;
    bool exponent_negative = false;
};

inline std::string_view take_digits(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return text.substr(from, end - from);
}

// digits [ "." [digits] ] | "." digits, then optionally e|E [+|-] digits.
inline std::optional<DecimalShape> match_decimal(std::string_view rest)
{
    DecimalShape shape;
    std::size_t at = 0;
    shape.integer_digits = take_digits(rest, at);
    at += shape.integer_digits.size();
    if (at < rest.size() && rest[at] == '.') {
        shape.fraction_digits = take_digits(rest, ++at);
        at += shape.fraction_digits.size();
    }
    if (shape.integer_digits.empty() && shape.fraction_digits.empty()) return std::nullopt;
    if (at < rest.size() && (rest[at] == 'e' || rest[at] == 'E')) {
        ++at;
        if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) shape.exponent_negative = rest[at++] == '-';
        shape.exponent_digits = take_digits(rest, at);
        if (shape.exponent_digits.empty()) return std::nullopt;
        at += shape.exponent_digits.size();
    }
    if (at != rest.size()) return std::nullopt;
    return shape;
}

inline std::string_view without_leading(std::string_view digits, char zero = '0')
{
    while (!digits.empty() && digits.front() == zero) digits.remove_prefix(1);
    return digits;
}

inline std::string_view without_trailing(std::string_view digits, char zero = '0')
{
    while (!digits.empty() && digits.back() == zero) digits.remove_suffix(1);
    return digits;
}

// Whether the exact conversion of a well-formed decimal stays inside the
// digit budget of 375; exponents of 18 or more digits, no digits left, and
// magnitudes past the cut-offs are decided without it.
inline bool within_digit_budget(const DecimalShape& shape)
{
    std::string_view exponent_digits = without_leading(shape.exponent_digits);
    if (exponent_digits.size() >= 18) return true;
    std::int64_t exponent = 0;
    for (char digit : exponent_digits) exponent = exponent * 10 + (digit - '0');
    if (shape.exponent_negative) exponent = -exponent;

    std::string_view integer = without_leading(shape.integer_digits);
    std::string_view fraction = without_trailing(shape.fraction_digits);
    if (integer.empty()) {
        std::string_view significant = without_leading(fraction);
        exponent -= static_cast<std::int64_t>(fraction.size() - significant.size());
        fraction = significant;
    } else if (fraction.empty()) {
        std::string_view significant = without_trailing(integer);
        exponent += static_cast<std::int64_t>(integer.size() - significant.size());
        integer = significant;
    }
    if (integer.empty() && fraction.empty()) return true;

    auto integer_count = static_cast<std::int64_t>(integer.size());
    auto fraction_count = static_cast<std::int64_t>(fraction.size());
    std::int64_t leading_place = exponent + integer_count;
    if (leading_place > 40 || leading_place < -48) return true;
    std::int64_t scaled_exponent = exponent - fraction_count;
    std::int64_t significant_digits = integer_count + fraction_count;
    std::int64_t budget =
        scaled_exponent >= 0 ? significant_digits + scaled_exponent : significant_digits - scaled_exponent + 17;
    return budget <= 375;
}

inline Judgement judge_notation(std::string_view text)
{
    if (text.empty()) return {Verdict::Refused, NumberRefusal::Empty};
    bool negative = text.front() == '-';
    std::string_view rest = text;
    if (negative || text.front() == '+') rest.remove_prefix(1);
    std::uint32_t sign_bit = negative ? 0x8000'0000u : 0;

    if (auto shape = match_decimal(rest)) {
        if (within_digit_budget(*shape)) return {Verdict::Decimal};
        return {Verdict::Refused};
    }
    if (rest == "inf") return {Verdict::Word, NumberRefusal::Invalid, 0x7F80'0000u | sign_bit};
    if (rest == "NaN") return {Verdict::Word, NumberRefusal::Invalid, 0x7FC0'0000u | sign_bit};
    return {Verdict::Refused};
}

} // namespace tempconv::fuzzing
