// Reading allocates nothing: every allocation of this program is counted
// while texts of all kinds are read.

#include <tempconv/number_text.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
// Replaces the global operator new and delete so that allocations made through them are counted,
// then compares the counter on both sides of a loop of parse_number calls. The counter is
// constant-initialized, so allocations during static initialization are counted correctly too.
std::atomic<std::size_t> allocations{0};
}

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so one byte is requested
    // instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
// Compilers may call the sized form, so it too must hand memory back to free.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace tempconv::testing {
namespace {

TEST(NoAllocation, ReadingAnyTextAllocatesNothing)
{
    const std::vector<std::string> texts = {"",
                                            "37.5",
                                            "-0.1",
                                            "1e38",
                                            "inf",
                                            "NaN",
                                            "junk",
                                            std::string(179, '3').insert(0, "0."),
                                            "1.000000059604644775390625",
                                            std::string(400, '7'),
                                            std::string(200, '1').insert(0, "0.") + "e-40",
                                            "340282356779733661637539395458142568448",
                                            "16777217e-3"};
    std::size_t accepted = 0;
    // Read after the texts are built, since the vector and its long strings allocate.
    std::size_t before = allocations.load();
    for (const std::string& text : texts) accepted += parse_number(text).has_value() ? 1 : 0;
    std::size_t after = allocations.load();
    EXPECT_EQ(after, before);
    // Three of the thirteen are refused: the empty text, "junk", and the 200 ones with e-40, which
    // cost 200 + 240 + 17 = 457.
    EXPECT_EQ(accepted, 10u);
}

} // namespace
} // namespace tempconv::testing
