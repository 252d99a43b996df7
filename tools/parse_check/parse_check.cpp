/*
 * Builds decimal texts from binary32 patterns, reads each with parse_number and counts every
 * result that differs from the one expected by construction. check_patterns walks a range and
 * reuses one set of midpoint powers while the exponent field stays the same. For each pattern a
 * checker sends the midpoint texts and the spellings of the shortest text through one comparison,
 * which writes to the caller's tally. Tallies filled separately are joined by merge before
 * summarise turns them into a report.
 */
#include "parse_check.hpp"

#include "midpoint_decimal.hpp"
#include "spellings.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>
#include <string_view>
#include <tuple>

namespace tempconv::parse_check {

namespace {

constexpr std::uint32_t sign_bit = 0x8000'0000u;
// Texts whose exact conversion costs more are refused by the reader.
constexpr std::int64_t largest_digit_budget = 375;

// Gives the bits instead of the float, so that comparing outcomes tells -0 from +0, which compare
// equal as floats.
Outcome read(std::string_view text) noexcept
{
    auto value = parse_number(text);
    if (!value) return std::unexpected(value.error());
    return std::bit_cast<std::uint32_t>(*value);
}

// Made anew for each pattern; it holds the tally by reference, so the tally must outlive it.
class PatternChecker {
public:
    PatternChecker(std::uint32_t pattern, bool with_negative, Tally& tally) noexcept
        : pattern_(pattern), with_negative_(with_negative), tally_(tally)
    {
    }

    // The text as written, and with a minus sign when the sample asks for it;
    // the sign flips the sign bit of whatever the magnitude gives.
    void check(Family family, const Text& text, const Outcome& expected)
    {
        check_one(family, text.view(), expected, false);
        if (!with_negative_) return;
        // A refusal stays the same with a minus sign. A value gains the sign bit, infinity too:
        // 0x7F800000 becomes 0xFF800000.
        Outcome negated = expected ? Outcome{*expected | sign_bit} : expected;
        check_one(family, text.negative_view(), negated, true);
    }

    // A text over the budget is refused whatever its value.
    void check_within_budget(Family family, const Text& text, std::uint32_t bits, std::int64_t digit_budget)
    {
        // The largest budget is noted before the limit is applied, so it also covers texts
        // expected to be refused. A budget of exactly 375 must still be read. Just above the
        // midpoint over pattern 0, the budget is 126 digits + 171 places + 17 = 314.
        std::int64_t& largest = tally_.families[static_cast<std::size_t>(family)].largest_budget;
        largest = std::max(largest, digit_budget);
        if (digit_budget > largest_digit_budget)
            check(family, text, std::unexpected(NumberRefusal::Invalid));
        else
            check(family, text, bits);
    }

private:
    void check_one(Family family, std::string_view text, const Outcome& expected, bool negative)
    {
        FamilyCount& count = tally_.families[static_cast<std::size_t>(family)];
        ++count.checked;
        count.negative += negative ? 1 : 0;
        // Counts the refusals expected, not those the reader gave; an unexpected refusal shows up
        // as a mismatch.
        count.refused += expected ? 0 : 1;
        Outcome actual = read(text);
        if (actual == expected) [[likely]]
            return;
        ++count.mismatched;
        // The text is copied, because the caller writes its next text into the same buffer.
        if (tally_.first_mismatches.size() < Tally::kept_mismatches)
            tally_.first_mismatches.push_back({pattern_, family, std::string(text), expected, actual});
    }

    // Used only to label a mismatch; the comparison itself needs just the text and the expected
    // outcome.
    std::uint32_t pattern_;
    bool with_negative_;
    Tally& tally_;
};

// The midpoint between the pattern and the next one up reads as the one of
// the two with the even significand (above the largest finite value the next
// one up is infinity, which wins as even); just above it as the upper one,
// just below it as the lower one.
void check_midpoint_above(std::uint32_t pattern, const BinadeMidpoints& midpoints, PatternChecker& checker)
{
    ExactDecimal midpoint;
    midpoints.midpoint_above(pattern & 0x7F'FFFFu, midpoint);
    // Adding 1 also crosses into the next binade: 0x3FFFFFFF is followed by 0x40000000, which is
    // 2. For the odd pattern 0x3F800001 the even neighbour is 0x3F800002.
    std::uint32_t lower = pattern, upper = pattern + 1;
    std::uint32_t even = (lower & 1) == 0 ? lower : upper;
    Text text;
    // The writer fills text while the arguments are evaluated, and text is passed by reference, so
    // the checker sees the finished text whatever the evaluation order.
    checker.check_within_budget(Family::Midpoint, text, even, write_midpoint(midpoint, text));
    checker.check_within_budget(Family::JustAboveMidpoint, text, upper, write_just_above(midpoint, text));
    checker.check_within_budget(Family::JustBelowMidpoint, text, lower, write_just_below(midpoint, text));
}

// A shortest text has at most 48 characters, so no spelling of it comes
// near the budget.
void check_shortest_text(std::uint32_t pattern, PatternChecker& checker)
{
    NumberText shortest = format_number(std::bit_cast<float>(pattern));
    Text text;
    for (std::size_t spelling = 0; spelling < spelling_count; ++spelling) {
        write_spelling(shortest.view(), static_cast<Spelling>(spelling), text);
        // Relies on the families from Shortest on standing in the same order as the spellings:
        // PointLeft is 4, and 3 + 4 gives ShortestPointLeft. A change to one enum needs the same
        // change in the other.
        checker.check(static_cast<Family>(static_cast<std::size_t>(Family::Shortest) + spelling), text, pattern);
    }
}

// Ordering by pattern, family and text makes the kept list independent of the order in which
// tallies are merged. Cutting after each merge loses nothing, since a dropped entry already has
// eight before it.
void keep_first_mismatches(std::vector<Mismatch>& mismatches)
{
    std::ranges::sort(mismatches, {}, [](const Mismatch& mismatch) {
        return std::tie(mismatch.pattern, mismatch.family, mismatch.text);
    });
    if (mismatches.size() > Tally::kept_mismatches) mismatches.resize(Tally::kept_mismatches);
}

const char* family_name(Family family)
{
    switch (family) {
    case Family::Midpoint: return "exact midpoints";
    case Family::JustAboveMidpoint: return "just above midpoints";
    case Family::JustBelowMidpoint: return "just below midpoints";
    case Family::Shortest: return "shortest texts";
    case Family::ShortestTrailingZero: return "shortest, trailing 0";
    case Family::ShortestLeadingZero: return "shortest, leading 0";
    case Family::ShortestExponentZero: return "shortest, e0";
    case Family::ShortestPointLeft: return "shortest, point left, e1";
    case Family::ShortestPointRight: return "shortest, point right, e-1";
    }
    return "";
}

std::string describe(const Outcome& outcome)
{
    if (!outcome) return outcome.error() == NumberRefusal::Empty ? "refused (Empty)" : "refused (Invalid)";
    char bits[16];
    std::snprintf(bits, sizeof bits, "0x%08X", *outcome);
    return bits;
}

} // namespace

// Counts texts, not patterns: a pattern gives nine, or eighteen when its negatives are read too.
std::uint64_t Tally::checked() const noexcept
{
    std::uint64_t total = 0;
    for (const FamilyCount& count : families) total += count.checked;
    return total;
}

std::uint64_t Tally::mismatched() const noexcept
{
    std::uint64_t total = 0;
    for (const FamilyCount& count : families) total += count.mismatched;
    return total;
}

void Tally::merge(const Tally& other)
{
    for (std::size_t family = 0; family < family_count; ++family) {
        FamilyCount& mine = families[family];
        const FamilyCount& theirs = other.families[family];
        mine.checked += theirs.checked;
        mine.negative += theirs.negative;
        mine.refused += theirs.refused;
        mine.mismatched += theirs.mismatched;
        // A maximum, not a sum like the other counts.
        mine.largest_budget = std::max(mine.largest_budget, theirs.largest_budget);
    }
    first_mismatches.insert(first_mismatches.end(), other.first_mismatches.begin(), other.first_mismatches.end());
    keep_first_mismatches(first_mismatches);
}

void check_patterns(std::uint32_t first, std::uint32_t end, Sample sample, Tally& tally)
{
    std::optional<BinadeMidpoints> midpoints;
    // Rounds first up to a multiple of stride: 10 with stride 4 gives 12. Adjoining ranges
    // therefore check the same patterns as one run over both. Neither stride nor negative_every
    // may be 0. The 64-bit sums keep the rounding and the loop's last step from wrapping round.
    std::uint64_t start = (std::uint64_t{first} + sample.stride - 1) / sample.stride * sample.stride;
    for (std::uint64_t bits = start; bits < end; bits += sample.stride) {
        auto pattern = static_cast<std::uint32_t>(bits);
        std::uint32_t exponent_field = pattern >> 23;
        if (!midpoints || midpoints->exponent_field() != exponent_field) midpoints.emplace(exponent_field);
        // The test is on the pattern itself, so stride 4 with negative_every 97 gives negatives at
        // multiples of 388. Pattern 0 passes for any value, so -0 is covered whenever 0 is.
        PatternChecker checker(pattern, pattern % sample.negative_every == 0, tally);
        check_midpoint_above(pattern, *midpoints, checker);
        check_shortest_text(pattern, checker);
    }
}

std::string summarise(const Tally& tally)
{
    std::string report;
    char line[200];
    for (std::size_t family = 0; family < family_count; ++family) {
        const FamilyCount& count = tally.families[family];
        int length = std::snprintf(
            line, sizeof line, "%-28s %11llu texts (%8llu negative), %llu mismatches",
            family_name(static_cast<Family>(family)), static_cast<unsigned long long>(count.checked),
            static_cast<unsigned long long>(count.negative), static_cast<unsigned long long>(count.mismatched));
        // The shortest families never record a budget, so theirs stays 0 and this part is left
        // out. Otherwise it is written over the terminator of the first part.
        if (count.largest_budget > 0)
            std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                          "; digit budget up to %lld, %llu over it and refused",
                          static_cast<long long>(count.largest_budget), static_cast<unsigned long long>(count.refused));
        report += line;
        report += '\n';
    }
    std::snprintf(line, sizeof line, "%-28s %11llu texts, %llu mismatches\n", "all families",
                  static_cast<unsigned long long>(tally.checked()),
                  static_cast<unsigned long long>(tally.mismatched()));
    report += line;
    for (const Mismatch& mismatch : tally.first_mismatches) {
        std::snprintf(line, sizeof line, "  pattern 0x%08X, %s: expected %s, read ", mismatch.pattern,
                      family_name(mismatch.family), describe(mismatch.expected).c_str());
        // Joined as strings because a midpoint text can reach 174 characters with its minus sign,
        // too many for line along with the rest.
        report += line + describe(mismatch.actual) + ": \"" + mismatch.text + "\"\n";
    }
    return report;
}

} // namespace tempconv::parse_check
