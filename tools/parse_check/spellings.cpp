#include "spellings.hpp"

#include <algorithm>

namespace tempconv::parse_check {

namespace {

constexpr std::string_view twenty_zeros = "00000000000000000000";
constexpr std::string_view twenty_nines = "99999999999999999999";

// The digits with the point fraction_places from their right end, a "0"
// before the point when no whole digit is left.
void write_positional(std::string_view digits, std::size_t fraction_places, Text& text) noexcept
{
    text.clear();
    if (fraction_places == 0) {
        text.append(digits);
    } else if (digits.size() > fraction_places) {
        std::size_t whole = digits.size() - fraction_places;
        text.append(digits.substr(0, whole));
        text.append('.');
        text.append(digits.substr(whole));
    } else {
        text.append("0.");
        for (std::size_t i = digits.size(); i < fraction_places; ++i) text.append('0');
        text.append(digits);
    }
}

std::size_t significant_digits(std::string_view digits) noexcept
{
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    return digits.find_last_not_of('0') + 1 - first;
}

} // namespace

std::int64_t write_midpoint(const ExactDecimal& midpoint, Text& text) noexcept
{
    write_positional(midpoint.view(), midpoint.fraction_places, text);
    // A whole number costs its length: trailing zeros join the exponent.
    if (midpoint.fraction_places == 0) return static_cast<std::int64_t>(midpoint.digit_count);
    return fraction_digit_budget(significant_digits(midpoint.view()), midpoint.fraction_places);
}

std::int64_t write_just_above(const ExactDecimal& midpoint, Text& text) noexcept
{
    write_positional(midpoint.view(), midpoint.fraction_places, text);
    if (midpoint.fraction_places == 0) text.append('.');
    text.append(twenty_zeros);
    text.append('1');
    return fraction_digit_budget(midpoint.digit_count + twenty_zeros.size() + 1,
                                 midpoint.fraction_places + twenty_zeros.size() + 1);
}

std::int64_t write_just_below(const ExactDecimal& midpoint, Text& text) noexcept
{
    // One unit less in the last digit, borrowing through trailing zeros; a
    // midpoint is never a power of ten, so its first digit stays.
    char lowered[ExactDecimal::capacity];
    std::string_view digits = midpoint.view();
    std::copy(digits.begin(), digits.end(), lowered);
    std::size_t place = digits.size();
    while (lowered[place - 1] == '0') lowered[--place] = '9';
    --lowered[place - 1];
    std::string_view lowered_digits{lowered, digits.size()};

    write_positional(lowered_digits, midpoint.fraction_places, text);
    if (midpoint.fraction_places == 0) text.append('.');
    text.append(twenty_nines);
    // A "0" left at the end by the lowering stands before the nines and counts.
    std::size_t leading_zeros = std::min(lowered_digits.find_first_not_of('0'), lowered_digits.size());
    return fraction_digit_budget(lowered_digits.size() - leading_zeros + twenty_nines.size(),
                                 midpoint.fraction_places + twenty_nines.size());
}

void write_spelling(std::string_view shortest, Spelling spelling, Text& text) noexcept
{
    text.clear();
    std::size_t point = std::min(shortest.find('.'), shortest.size());
    bool has_point = point < shortest.size();
    switch (spelling) {
    case Spelling::AsWritten: text.append(shortest); return;
    case Spelling::TrailingZero:
        text.append(shortest);
        text.append(has_point ? "0" : ".0");
        return;
    case Spelling::LeadingZero:
        text.append('0');
        text.append(shortest);
        return;
    case Spelling::ExponentZero:
        text.append(shortest);
        text.append("e0");
        return;
    case Spelling::PointLeft:
    case Spelling::PointRight: break;
    }
    // The digits without their point, and the point moved by one place; a
    // whole part made only of zeros is written as one "0".
    char digits[Text::capacity];
    std::string_view whole = shortest.substr(0, point);
    std::string_view fraction = has_point ? shortest.substr(point + 1) : std::string_view{};
    std::copy(whole.begin(), whole.end(), digits);
    std::copy(fraction.begin(), fraction.end(), digits + whole.size());
    std::string_view all{digits, whole.size() + fraction.size()};
    std::size_t new_point = spelling == Spelling::PointLeft ? whole.size() - 1 : whole.size() + 1;
    std::string_view new_whole = all.substr(0, std::min(new_point, all.size()));
    std::string_view new_fraction = all.substr(new_whole.size());
    std::size_t zeros = std::min(new_whole.find_first_not_of('0'), new_whole.size());
    new_whole.remove_prefix(zeros);
    text.append(new_whole.empty() ? std::string_view{"0"} : new_whole);
    if (new_point > all.size()) text.append('0');
    if (!new_fraction.empty()) {
        text.append('.');
        text.append(new_fraction);
    }
    text.append(spelling == Spelling::PointLeft ? "e1" : "e-1");
}

} // namespace tempconv::parse_check
