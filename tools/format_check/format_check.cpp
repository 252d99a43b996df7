/*
 * Checks the text format_number gives for a binary32 bit pattern and collects the faults in a
 * Tally. For a pattern with digits, the fast digits are compared with the exact ones, the digits
 * parsed from the text with the exact ones, and the value read back with the original bits. NaN,
 * infinities and zeros are compared with fixed texts instead. Faults are bits of one mask, and
 * Tally counts bit n in by_fault[n]. Tallies filled separately can be merged, and summarise turns
 * one into a report.
 */
#include "format_check.hpp"

#include "detail/binary32_format.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>

namespace tempconv::format_check {

using namespace tempconv::detail;

namespace {

// The digits and decimal exponent that a positional text stands for, read
// independently of the layout code; nothing when the text breaks a rule of
// the layout (a leading or trailing zero that is not needed, a point at an
// end, any character but digits and one point).
std::optional<DigitString> digits_of_text(std::string_view text)
{
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    auto all_digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || !all_digits(whole) || !all_digits(fraction)) return std::nullopt;
    // Refuses "12." and "1.50". It also ensures that a fraction which is present holds a nonzero
    // digit, on which the search below relies.
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return std::nullopt;

    std::string significant;
    int exponent;
    if (whole == "0") {
        if (fraction.empty()) return std::nullopt;
        std::size_t leading = fraction.find_first_not_of('0');
        significant = fraction.substr(leading);
        // The value is 0.DIGITS times ten to the exponent: "0.0012" has two leading zeros, so it
        // gives digits 12 and exponent -2.
        exponent = -static_cast<int>(leading);
    } else {
        if (whole.front() == '0') return std::nullopt;
        significant = std::string(whole) + std::string(fraction);
        exponent = static_cast<int>(whole.size());
        // Zeros at the end of a whole number only hold places: "1200" becomes digits 12 with
        // exponent 4. With a fraction nothing is stripped, so "12.5" gives 125 and exponent 2.
        if (fraction.empty()) significant.erase(significant.find_last_not_of('0') + 1);
    }
    if (significant.size() > DigitString::capacity) return std::nullopt;
    DigitString digits{};
    significant.copy(digits.digits, significant.size());
    digits.digit_count = static_cast<std::uint8_t>(significant.size());
    digits.decimal_exponent = static_cast<std::int16_t>(exponent);
    return digits;
}

bool reads_back_as(std::string_view text, std::uint32_t bits, NumberReader read)
{
    auto value = read(text);
    // Compares bits rather than floats, so that +0 and -0 differ; a text the reader refuses counts
    // as a failure.
    return value && std::bit_cast<std::uint32_t>(*value) == bits;
}

// The faults of a finite nonzero pattern's text, given the exact digits.
unsigned check_finite_text(std::uint32_t bits, const DigitString& exact, NumberReader read)
{
    NumberText text = format_number(std::bit_cast<float>(bits));
    std::string_view written = text.view();
    unsigned faults = 0;
    bool negative = (bits & binary32::sign_bit) != 0;
    std::string_view magnitude = written;
    // A missing minus is a fault, but the digits are still checked. A minus on a positive pattern
    // stays in magnitude and is refused by digits_of_text.
    if (negative) {
        if (magnitude.starts_with('-'))
            magnitude.remove_prefix(1);
        else
            faults |= LayoutBroken;
    }
    auto laid_out = digits_of_text(magnitude);
    // Measured against the exact digits, so a text with wrong digits counts as LayoutBroken even
    // when its form is right.
    if (written.size() > NumberText::capacity || !laid_out || !(*laid_out == exact)) faults |= LayoutBroken;
    if (!reads_back_as(written, bits, read)) faults |= ReadBackDiffers;
    return faults;
}

// Patterns without digits have fixed texts; a zero reads back as +0.
unsigned check_fixed_text(std::uint32_t bits, NumberReader read)
{
    std::string_view expected;
    switch (classify(bits)) {
    case ValueClass::NaN: expected = "NaN"; break;
    case ValueClass::Infinity: expected = (bits & binary32::sign_bit) != 0 ? "-inf" : "inf"; break;
    default: expected = "0"; break;
    }
    NumberText text = format_number(std::bit_cast<float>(bits));
    unsigned faults = text.view() == expected ? 0 : LayoutBroken;
    // Only zeros are read back here. The expected bits are 0 for both signs, because 0x80000000 is
    // also written as "0" and its sign is lost.
    if (expected == "0" && !reads_back_as(text.view(), 0, read)) faults |= ReadBackDiffers;
    return faults;
}

bool has_digits(std::uint32_t bits)
{
    ValueClass kind = classify(bits);
    return kind == ValueClass::Normal || kind == ValueClass::Subnormal;
}

} // namespace

unsigned check_pattern(std::uint32_t bits, NumberReader read)
{
    if (!has_digits(bits)) return check_fixed_text(bits, read);
    DecodedValue value = decode_value(bits);
    DigitString exact = exact_shortest_digits(value);
    unsigned faults = shortest_digits(value) == exact ? 0 : FastDiffersFromExact;
    return faults | check_finite_text(bits, exact, read);
}

void check_magnitude(std::uint32_t magnitude, NumberReader read, Tally& tally)
{
    // magnitude must have its sign bit clear, or both records would be for the same pattern.
    std::uint32_t negative = magnitude | binary32::sign_bit;
    if (!has_digits(magnitude)) {
        tally.record(magnitude, check_fixed_text(magnitude, read));
        tally.record(negative, check_fixed_text(negative, read));
        return;
    }
    DecodedValue value = decode_value(magnitude);
    DigitString exact = exact_shortest_digits(value);
    // The digits do not depend on the sign, so they are computed once for both patterns; a
    // difference found here is therefore tallied twice.
    unsigned digit_faults = shortest_digits(value) == exact ? 0 : FastDiffersFromExact;
    tally.record(magnitude, digit_faults | check_finite_text(magnitude, exact, read));
    tally.record(negative, digit_faults | check_finite_text(negative, exact, read));
}

void Tally::record(std::uint32_t bits, unsigned faults)
{
    ++checked;
    if (faults == 0) return;
    // Counts patterns, while by_fault counts kinds: a pattern with two faults adds one here and
    // one to each of two entries, so the entries can sum to more than mismatched.
    ++mismatched;
    for (std::size_t kind = 0; kind < fault_kinds; ++kind)
        if ((faults & (1u << kind)) != 0) ++by_fault[kind];
    if (first_mismatches.size() < kept_mismatches) first_mismatches.push_back(bits);
}

void Tally::merge(const Tally& other)
{
    checked += other.checked;
    mismatched += other.mismatched;
    for (std::size_t kind = 0; kind < fault_kinds; ++kind) by_fault[kind] += other.by_fault[kind];
    first_mismatches.insert(first_mismatches.end(), other.first_mismatches.begin(), other.first_mismatches.end());
    // Sorting before the cut keeps the lowest patterns of the two lists; negative ones have the
    // top bit set and come last.
    std::sort(first_mismatches.begin(), first_mismatches.end());
    if (first_mismatches.size() > kept_mismatches) first_mismatches.resize(kept_mismatches);
}

std::string describe_pattern(std::uint32_t bits, NumberReader read)
{
    std::string line(64, '\0');
    // snprintf returns the length written, 18 characters here, and resizing to it drops the unused
    // zeros of the buffer.
    line.resize(static_cast<std::size_t>(std::snprintf(line.data(), line.size(), "0x%08X: text \"", bits)));
    NumberText text = format_number(std::bit_cast<float>(bits));
    line += text.view();
    line += '"';
    if (has_digits(bits)) {
        DecodedValue value = decode_value(bits);
        auto spell = [](const DigitString& digits) {
            return std::string(digits.view()) + " e" + std::to_string(digits.decimal_exponent);
        };
        line += ", fast " + spell(shortest_digits(value)) + ", exact " + spell(exact_shortest_digits(value));
    }
    auto back = read(text.view());
    char read_back[32];
    if (back)
        std::snprintf(read_back, sizeof read_back, "0x%08X", std::bit_cast<std::uint32_t>(*back));
    else
        std::snprintf(read_back, sizeof read_back, "refused");
    line += std::string(", read back ") + read_back;
    return line;
}

std::string summarise(const Tally& tally, NumberReader read)
{
    std::string report;
    auto line = [&](const char* label, std::uint64_t count) { report += label + std::to_string(count) + '\n'; };
    line("bit patterns checked: ", tally.checked);
    line("mismatching patterns: ", tally.mismatched);
    // The indexes follow the order of the fault bits that record counts, so labels and bits must
    // change together.
    line("  fast method differs from exact: ", tally.by_fault[0]);
    line("  layout rule broken:             ", tally.by_fault[1]);
    line("  read back differs:              ", tally.by_fault[2]);
    // The tally keeps only bit patterns, so the details are worked out again here; read should be
    // the reader used for the checks.
    for (std::uint32_t bits : tally.first_mismatches) report += "  " + describe_pattern(bits, read) + '\n';
    return report;
}

} // namespace tempconv::format_check
