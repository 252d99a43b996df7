// A fault told as the main stack's failing to grow, whatever refused it, from
// what is known at the fault.

#include "memory_map.hpp"
#include "stack_reach.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tempconv {
namespace {

constexpr std::uintptr_t page = 4096;
// 256 pages of 4096 bytes make 1 MiB, the same count of pages that guard_gap_pages gives below
// when no setting is found.
constexpr std::uintptr_t gap = 256 * page;
constexpr std::uintptr_t mib = 1 << 20;
// Where a program's stack and heap lie on a 64-bit processor; on a 32-bit
// one as for a 32-bit program on a 64-bit kernel, whose stack may end within
// the gap's width of the address space's end.
constexpr bool wide_addresses = sizeof(std::uintptr_t) == 8;
// The 32-bit top lies 0x3000 bytes, three pages, below the end of the address space, so adding the
// gap to it would wrap around to a small address.
constexpr std::uintptr_t top = wide_addresses ? 0x7ffd'0000'0000 : 0xffff'd000;
constexpr std::uintptr_t heap = wide_addresses ? 0x5555'0002'1000 : 0x5655'a000;
// Most of the way down an unlimited stack can grow.
constexpr std::uintptr_t far_down = (wide_addresses ? 4096 : 2048) * mib;

// May grow down to top - 8 MiB; the cases below set the bottom there, or higher where something
// else stopped the growth first.
constexpr StackReach limited{top, 8 * mib, page, gap};
constexpr StackReach unlimited{top, std::nullopt, page, gap};
constexpr std::nullopt_t unknown = std::nullopt;

// One row of the table: what is known at a fault and whether it should count as an overflow. The
// rows are brace-initialised by position, so the order of the fields matters.
struct FaultCase {
    const char* situation;
    StackReach reach;
    MemoryFault fault; // address, stack pointer, stack bottom
    bool overflow;
};

// Rows come in near pairs that fix each bound. With the bottom at top - 2 MiB, a fault at bottom -
// gap - 8 is no overflow although it lies only 8 bytes below the stack pointer, while one 64 bytes
// inside the gap is. Closeness to the bottom is not enough either: two pages below both bottom and
// stack pointer is refused. Where one of the two is unknown the other decides, and with neither
// only a limit can tell. With a gap of 0, one page below the bottom still counts and two do not.
const FaultCase fault_cases[] = {
    {"the limit reached by a call", limited, {top - 8 * mib - 8, top - 8 * mib, top - 8 * mib}, true},
    {"the limit reached by a frame's first store",
     limited,
     {top - 8 * mib - 100, top - 8 * mib - 200, top - 8 * mib},
     true},
    {"a frame a little short of the gap",
     limited,
     {top - 8 * mib - gap + 64, top - 8 * mib - gap, top - 8 * mib},
     true},
    {"the address space used up before the limit", limited, {top - 3 * mib - 8, top - 3 * mib, top - 3 * mib}, true},
    {"the address space used up a few pages down", limited, {top - 3 * page - 8, top - 3 * page, top - 3 * page}, true},
    {"unlimited, stopped by a mapping's gap", unlimited, {top - 64 * mib - 8, top - 64 * mib, top - 64 * mib}, true},
    {"unlimited, stopped far down", unlimited, {top - far_down - 8, top - far_down, top - far_down}, true},
    {"an inaccessible page of one's own just below",
     unlimited,
     {top - 2 * mib - 8, top - 2 * mib, top - 2 * mib},
     true},
    {"further below the bottom than the gap",
     unlimited,
     {top - 2 * mib - gap - 8, top - 2 * mib - gap, top - 2 * mib},
     false},
    {"just below a bottom that a deeper call left, the stack pointer high up",
     unlimited,
     {top - 64 * mib - 8, top - 1 * mib, top - 64 * mib},
     false},
    {"well below the stack pointer", unlimited, {top - 2 * mib - 2 * page, top - 2 * mib, top - 2 * mib}, false},
    {"the heap", unlimited, {heap, top - 1 * mib, top - 2 * mib}, false},
    {"the null page", unlimited, {8, top - 1 * mib, top - 2 * mib}, false},
    {"above the stack's top", unlimited, {top + 8, top - 8, top - 2 * mib}, false},
    {"beyond the limit's reach", limited, {top - 8 * mib - gap - page, top - 8 * mib - gap - page, unknown}, false},
    {"without the bottom, at the stack pointer", unlimited, {top - 64 * mib - 8, top - 64 * mib, unknown}, true},
    {"without the bottom, the heap", unlimited, {heap, top - 1 * mib, unknown}, false},
    {"without the stack pointer, just below the bottom", unlimited, {top - 2 * mib - 8, unknown, top - 2 * mib}, true},
    {"without the stack pointer, the null page", unlimited, {0, unknown, top - 2 * mib}, false},
    {"with neither, just below the limit", limited, {top - 8 * mib - 8, unknown, unknown}, true},
    {"with neither, within the limit", limited, {top - 4 * mib, unknown, unknown}, false},
    {"with neither and no limit", unlimited, {top - 64 * mib - 8, unknown, unknown}, false},
    {"a kernel that keeps no gap",
     {top, 8 * mib, page, 0},
     {top - 8 * mib - page, top - 8 * mib - 8, top - 8 * mib},
     true},
    {"a kernel that keeps no gap, two pages below",
     {top, 8 * mib, page, 0},
     {top - 8 * mib - 2 * page, top - 8 * mib - 2 * page, top - 8 * mib},
     false},
};

TEST(StackReach, OverflowIsTheStackFailingToGrowWhateverStoppedIt)
{
    // EXPECT rather than ASSERT lets the later rows run after a failure, and the situation names
    // the row that failed.
    for (const FaultCase& c : fault_cases) EXPECT_EQ(is_stack_overflow(c.reach, c.fault), c.overflow) << c.situation;
}

TEST(StackReach, GuardGapIsTheKernelsDefaultOrItsBootSetting)
{
    EXPECT_EQ(guard_gap_pages(""), 256u);
    EXPECT_EQ(guard_gap_pages("BOOT_IMAGE=/vmlinuz root=/dev/sda1 ro quiet\n"), 256u);
    EXPECT_EQ(guard_gap_pages("ro stack_guard_gap=1 quiet\n"), 1u);
    EXPECT_EQ(guard_gap_pages("stack_guard_gap=1024\n"), 1024u);
    // Given twice, the last setting wins.
    EXPECT_EQ(guard_gap_pages("stack_guard_gap=64 stack_guard_gap=512"), 512u);
    // The name must be a whole word followed by a value: neither the longer name ending in it nor
    // the bare word counts, so the default stands.
    EXPECT_EQ(guard_gap_pages("nostack_guard_gap=5 stack_guard_gap"), 256u);
    // What follows a lone "--" on the kernel command line is meant for init, so a setting there is
    // ignored.
    EXPECT_EQ(guard_gap_pages("quiet -- stack_guard_gap=8"), 256u);
}

TEST(StackReach, FoundAtStartUpHoldsTheCallersStack)
{
    const auto found = find_stack_reach();
    ASSERT_TRUE(found.has_value());
    // A local of this very frame, so its address must lie between the stack's bottom and its top.
    const char on_stack = 0;
    const auto here = reinterpret_cast<std::uintptr_t>(&on_stack);
    EXPECT_GT(found->top, here);
    EXPECT_EQ(found->top % found->page, 0u);
    const auto bottom = accessible_run_down_from(found->top);
    // Walks down from the top that was found; a run ending above this frame would mean that the
    // top belongs to another mapping or that the run was cut short.
    ASSERT_TRUE(bottom.has_value());
    EXPECT_LE(*bottom, here);
}

} // namespace
} // namespace tempconv
