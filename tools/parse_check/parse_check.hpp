#pragma once
// Checks of number reading for single binary32 patterns, shared by the
// verifying tool (every pattern) and the sampled test. For a finite
// non-negative pattern: the exact midpoint between it and the next pattern
// up reads as the neighbour with the even significand, the midpoint just
// above and just below it as the upper and the lower neighbour; and its
// shortest text reads back as the pattern in every spelling of the same
// value. The negative texts, for a sample, read as the same with the sign bit
// set. Every expected result comes from how the text was built.

#include <tempconv/number_text.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace tempconv::parse_check {

enum class Family {
    Midpoint,
    JustAboveMidpoint,
    JustBelowMidpoint,
    Shortest,
    ShortestTrailingZero,
    ShortestLeadingZero,
    ShortestExponentZero,
    ShortestPointLeft,
    ShortestPointRight,
};
inline constexpr std::size_t family_count = 9;

// What reading a text gives: bits, or a refusal.
using Outcome = std::expected<std::uint32_t, NumberRefusal>;

struct Mismatch {
    std::uint32_t pattern; // the non-negative pattern the text was made from
    Family family;
    std::string text;
    Outcome expected;
    Outcome actual;
};

struct FamilyCount {
    std::uint64_t checked = 0;
    std::uint64_t negative = 0; // of them with a minus sign
    std::uint64_t refused = 0;  // of them over the digit budget, so to be refused
    std::uint64_t mismatched = 0;
    std::int64_t largest_budget = 0; // the largest digit budget met (midpoint families)
};

// Counts per family, with the first few mismatches (lowest pattern first).
struct Tally {
    static constexpr std::size_t kept_mismatches = 8;

    std::array<FamilyCount, family_count> families{};
    std::vector<Mismatch> first_mismatches;

    std::uint64_t checked() const noexcept;
    std::uint64_t mismatched() const noexcept;
    void merge(const Tally& other);
};

// Which patterns a run checks: those that are multiples of stride, and of
// them the multiples of negative_every also with a minus sign.
struct Sample {
    std::uint32_t stride = 1;
    std::uint32_t negative_every = 97;
};

// The finite non-negative patterns, 0 up to 0x7F7FFFFF.
inline constexpr std::uint32_t finite_pattern_end = 0x7F80'0000u;

// Checks the sampled patterns in [first, end), end at most finite_pattern_end.
void check_patterns(std::uint32_t first, std::uint32_t end, Sample sample, Tally& tally);

// One summary line per family, then the mismatches kept, each with its
// expected and actual result.
std::string summarise(const Tally& tally);

} // namespace tempconv::parse_check
