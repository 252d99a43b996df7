#pragma once
// Checks of number writing for single bit patterns, shared by the verifying
// tool (every pattern) and the sampled test: the fast digit choice against
// the exact one, the rules of the layout, and reading the text back.

#include <tempconv/number_text.hpp>

#include "detail/decoded_value.hpp"
#include "detail/exact_shortest_digits.hpp"
#include "detail/shortest_digits.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace tempconv::format_check {

// The kinds of fault, as bits of a fault set.
inline constexpr unsigned FastDiffersFromExact = 1u << 0;
inline constexpr unsigned LayoutBroken = 1u << 1;
inline constexpr unsigned ReadBackDiffers = 1u << 2;
inline constexpr std::size_t fault_kinds = 3;

// Reads a text back into a binary32: parse_number, or a stand-in for it.
using NumberReader = std::expected<float, NumberRefusal> (*)(std::string_view) noexcept;

// The faults of the text of one bit pattern (0 when there are none).
unsigned check_pattern(std::uint32_t bits, NumberReader read);

// Counts of checked patterns and of faults, with the lowest few mismatching
// patterns.
struct Tally {
    static constexpr std::size_t kept_mismatches = 8;

    std::uint64_t checked = 0;
    std::uint64_t mismatched = 0;
    std::array<std::uint64_t, fault_kinds> by_fault{};
    std::vector<std::uint32_t> first_mismatches;

    void record(std::uint32_t bits, unsigned faults);
    void merge(const Tally& other);
};

// Checks both patterns of a magnitude (sign bit clear and set) into tally.
// The digit choice depends on the magnitude alone, so it is computed once.
void check_magnitude(std::uint32_t magnitude, NumberReader read, Tally& tally);

// A line describing one pattern's text and both digit choices, for reports.
std::string describe_pattern(std::uint32_t bits, NumberReader read);

// The counts as lines of text, mismatches described.
std::string summarise(const Tally& tally, NumberReader read);

} // namespace tempconv::format_check
