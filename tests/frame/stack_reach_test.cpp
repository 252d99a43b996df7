// The guard region as the kernel's rules for growing the main stack give it:
// down to the stack limit, and never to within the guard gap of an
// accessible mapping below.

#include "stack_reach.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tempconv {
namespace {

constexpr std::uintptr_t page = 4096;
constexpr std::uintptr_t gap = 256 * page;
constexpr std::uintptr_t mib = 1 << 20;
constexpr std::uintptr_t top = 0x7ffd'0000'0000;

StackReach reach(std::optional<std::size_t> limit, Mapping below) { return {top, limit, below, page, gap}; }

struct RegionCase {
    const char* situation;
    StackReach reach;
    std::uintptr_t heap_end;
    AddressRange expected;
};

const RegionCase region_cases[] = {
    {"a finite limit, the mapping below far away",
     reach(8 * mib, {0x7f00'0000'0000, 0x7f00'1000'0000, true}),
     0x5555'0000'0000,
     {top - 8 * mib - gap, top - 8 * mib}},
    {"a limit that is no whole number of pages", reach(8 * mib + 100, {}), 0, {top - 8 * mib - gap, top - 8 * mib}},
    {"a finite limit, an accessible mapping within it",
     reach(64 * mib, {top - 17 * mib, top - 16 * mib, true}),
     0,
     {top - 16 * mib, top - 16 * mib + gap}},
    {"unlimited, the heap below",
     reach(std::nullopt, {0x5555'0000'0000, 0x5555'0002'1000, true}),
     0x5555'0002'1000,
     {0x5555'0002'1000, 0x5555'0002'1000 + gap}},
    {"unlimited, the heap grown since start-up",
     reach(std::nullopt, {0x5555'0000'0000, 0x5555'0002'1000, true}),
     0x5555'0800'0000,
     {0x5555'0800'0000, 0x5555'0800'0000 + gap}},
    {"unlimited, a mapping above the heap",
     reach(std::nullopt, {0x6000'0000'0000, 0x6000'0001'0000, true}),
     0x5555'0002'1000,
     {0x6000'0001'0000, 0x6000'0001'0000 + gap}},
    {"unlimited, an inaccessible mapping below",
     reach(std::nullopt, {0x6000'0000'0000, 0x6000'0001'0000, false}),
     0,
     {0x6000'0001'0000 - gap, 0x6000'0001'0000}},
    {"unlimited, nothing known below", reach(std::nullopt, {}), 0, {0, 0}},
    {"a kernel that keeps no gap", {top, 8 * mib, {}, page, 0}, 0, {top - 8 * mib - page, top - 8 * mib}},
};

TEST(StackReach, GuardRegionFollowsTheKernelsGrowthRules)
{
    for (const RegionCase& c : region_cases) {
        const AddressRange region = overflow_region(c.reach, c.heap_end);
        EXPECT_EQ(region.low, c.expected.low) << c.situation;
        EXPECT_EQ(region.high, c.expected.high) << c.situation;
    }
}

TEST(StackReach, GuardGapIsTheKernelsDefaultOrItsBootSetting)
{
    EXPECT_EQ(guard_gap_pages(""), 256u);
    EXPECT_EQ(guard_gap_pages("BOOT_IMAGE=/vmlinuz root=/dev/sda1 ro quiet\n"), 256u);
    EXPECT_EQ(guard_gap_pages("ro stack_guard_gap=1 quiet\n"), 1u);
    EXPECT_EQ(guard_gap_pages("stack_guard_gap=1024\n"), 1024u);
    EXPECT_EQ(guard_gap_pages("stack_guard_gap=64 stack_guard_gap=512"), 512u);
    EXPECT_EQ(guard_gap_pages("nostack_guard_gap=5 stack_guard_gap"), 256u);
    EXPECT_EQ(guard_gap_pages("quiet -- stack_guard_gap=8"), 256u);
}

TEST(StackReach, FoundAtStartUpHoldsTheCallersStack)
{
    const auto found = find_stack_reach();
    ASSERT_TRUE(found.has_value());
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    EXPECT_GT(found->top, here);
    EXPECT_LT(found->below.end, here);
    EXPECT_EQ(found->top % found->page, 0u);
}

} // namespace
} // namespace tempconv
