// The ends of the process that bypass the panic catch, and the signals the
// frame leaves alone.

#include "child_process.hpp"
#include "dialogue_texts.hpp"
#include "emulation.hpp"
#include "report_text.hpp"
#include "sanitized_build.hpp"
#include "system_tools.hpp"
#include "unmeetable_request.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <regex>
#include <string>
#include <string_view>

namespace frame_test {
namespace {

using test_support::ChildResult;
using test_support::ChildSetup;
using test_support::Input;
using test_support::run_child;
using test_support::RunningChild;

const std::string program = TEMPCONV_PROGRAM;
const std::string probe = FRAME_PROBE;

constexpr bool sanitized = test_support::sanitized_build;

ChildResult run_probe(const std::string& mode)
{
    ChildSetup setup;
    setup.arguments = {mode};
    return run_child(probe, setup);
}

TEST(FatalEnd, StackOverflowIsReportedAndAborts)
{
    for (const char* mode : {"overflow", "overflow-own-signal-stack"}) {
        const ChildResult result = run_probe(mode);
        EXPECT_TRUE(result.killed_by(SIGABRT)) << mode << ": " << result.ending();
        EXPECT_EQ(result.error, overflow_report) << mode;
    }
}

// Limits as a user sets them with prlimit: the stack limit, and the
// address-space limit where one is given (in bytes: some versions of prlimit
// misread a suffix such as 4G).
struct Limits {
    const char* stack;
    const char* address_space = nullptr;

    std::string shown() const
    {
        return std::string(stack) + (address_space ? std::string(" as=") + address_space : "");
    }
    // Why the limits cannot be tried here, or "" when they can: the
    // sanitizer's shadow memory wants the usual layout and no address-space
    // limit, its runtime warns of a stack deeper than 64 MiB, and a stack
    // limit above the hard one needs a privilege.
    std::string unsettable() const
    {
        if (sanitized && (std::string_view(stack) == "unlimited" || address_space))
            return "the sanitizer's shadow memory wants the usual layout";
        if (sanitized && std::stoull(stack) > (std::uint64_t{64} << 20))
            return "the sanitizer's runtime warns of a stack this deep";
        if (!stack_limit_settable(stack)) return "above the hard stack limit";
        return "";
    }
};

ChildResult run_probe_with_limits(const std::string& prlimit, const Limits& limits, const std::string& mode)
{
    ChildSetup setup;
    setup.arguments = {std::string("--stack=") + limits.stack};
    if (limits.address_space) setup.arguments.push_back(std::string("--as=") + limits.address_space);
    setup.arguments.insert(setup.arguments.end(), {probe, mode});
    return run_child(prlimit, setup);
}

struct LimitedRun {
    Limits limits;
    const char* mode;
};

// Whatever stops the stack from growing: the stack limit; under an unlimited
// limit the gap the kernel keeps above a mapping below (the probe puts one
// within reach, before start-up or during the work); the address space
// running out before the stack limit, or with none. Where gigabytes are to
// be used up, the probe's frames are touched sparsely.
const LimitedRun overflows[] = {
    {{"65536"}, "overflow"},
    {{"1048576"}, "overflow"},
    {{"8388608"}, "overflow"},
    {{"67108864"}, "overflow-near-mapping"},
    {{"unlimited"}, "overflow-near-mapping"},
    {{"unlimited"}, "overflow-near-later-mapping"},
    {{"268435456"}, "overflow-near-later-mapping"},
    {{"8388608", "12582912"}, "overflow"},
    {{"268435456", "134217728"}, "overflow"},
    {{"unlimited", "1073741824"}, "sparse-overflow"},
    {{"unlimited", "4294967296"}, "sparse-overflow"},
};

TEST(FatalEnd, StackOverflowIsReportedWhateverStopsTheStack)
{
    if (test_support::under_emulation)
        GTEST_SKIP() << "under qemu-user the stack is a mapping the emulator makes, not the main stack the "
                        "kernel grows under a stack limit";
    const auto prlimit = find_tool("prlimit");
    if (!prlimit) GTEST_SKIP() << "prlimit is not installed";
    for (const auto& [limits, mode] : overflows) {
        if (const std::string reason = limits.unsettable(); !reason.empty()) {
            std::cout << limits.shown() << " not tried: " << reason << '\n';
            continue;
        }
        const ChildResult result = run_probe_with_limits(*prlimit, limits, mode);
        EXPECT_TRUE(result.killed_by(SIGABRT)) << limits.shown() << " " << mode << ": " << result.ending();
        EXPECT_EQ(result.error, overflow_report) << limits.shown() << " " << mode;
    }
}

// A wild write into the heap (under an unlimited limit the highest mapping
// below the stack) or the null page is no overflow, under any of the limits
// above.
TEST(FatalEnd, FaultInTheHeapOrTheNullPageEndsBySigsegvSilentlyUnderAnyLimits)
{
    if (test_support::under_emulation)
        GTEST_SKIP() << "under qemu-user the stack is a mapping the emulator makes, not the main stack the "
                        "kernel grows under a stack limit";
    const auto prlimit = find_tool("prlimit");
    if (!prlimit) GTEST_SKIP() << "prlimit is not installed";
    for (const auto& [limits, overflow_mode] : overflows) {
        if (!limits.unsettable().empty()) continue; // told by the test above
        for (const char* mode : {"heap-fault", "null"}) {
            if (sanitized && std::string_view(mode) == "null") continue; // the sanitizer reports it itself
            const ChildResult result = run_probe_with_limits(*prlimit, limits, mode);
            EXPECT_TRUE(result.killed_by(SIGSEGV)) << limits.shown() << " " << mode << ": " << result.ending();
            EXPECT_EQ(result.error, "") << limits.shown() << " " << mode;
        }
    }
}

TEST(FatalEnd, OtherMemoryFaultEndsBySigsegvSilently)
{
    if (sanitized) GTEST_SKIP() << "the sanitizer reports a null access itself";
    const ChildResult result = run_probe("null");
    EXPECT_TRUE(result.killed_by(SIGSEGV)) << result.ending();
    EXPECT_EQ(result.error, "");
}

TEST(FatalEnd, UnmetMemoryRequestIsReportedWithoutLineFeedAndAborts)
{
    if (sanitized) GTEST_SKIP() << "the sanitizer's allocator reports an unmet request itself";
    const ChildResult result = run_probe("huge-allocation");
    EXPECT_TRUE(result.killed_by(SIGABRT)) << result.ending();
    EXPECT_EQ(result.error, "memory allocation of " + std::to_string(unmeetable_request) + " bytes failed");
}

TEST(FatalEnd, UnmetNothrowMemoryRequestGivesNull)
{
    if (sanitized) GTEST_SKIP() << "the sanitizer's allocator reports an unmet request itself";
    const ChildResult result = run_probe("huge-nothrow-allocation");
    EXPECT_TRUE(result.exited_with(0)) << result.ending();
    EXPECT_EQ(result.error, "");
}

TEST(FatalEnd, EndlessInputLineUnderAnAddressSpaceLimitRunsOutOfMemory)
{
    if (sanitized) GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
    if (test_support::under_emulation)
        GTEST_SKIP() << "under qemu-user an address-space limit bounds the emulator's own reservation of the "
                        "program's memory, not the program's requests";
    ChildSetup setup;
    setup.input = Input::File;
    setup.input_path = "/dev/zero"; // one line that never ends
    setup.address_space_limit = 64 << 20;
    const ChildResult result = run_child(program, setup);
    EXPECT_TRUE(result.killed_by(SIGABRT)) << result.ending();
    EXPECT_TRUE(std::regex_match(result.error, std::regex("memory allocation of [1-9][0-9]* bytes failed")))
        << result.error;
}

// While the program waits for an answer; a memory-fault signal sent from
// outside is no overflow and no fault of the program's own.
TEST(FatalEnd, SignalsFromOutsideEndByTheirDefaultAction)
{
    for (int signal : {SIGINT, SIGTERM, SIGSEGV, SIGBUS}) {
        ChildSetup setup;
        setup.input = Input::HeldOpen;
        setup.backtrace_setting = "full";
        RunningChild child(program, setup);
        ASSERT_TRUE(child.wait_for_output(dialogue_texts::scale_prompt));
        ::kill(child.pid(), signal);
        const ChildResult result = child.finish();
        EXPECT_TRUE(result.killed_by(signal)) << strsignal(signal) << ": " << result.ending();
        EXPECT_EQ(result.error, "") << strsignal(signal);
    }
}

} // namespace
} // namespace frame_test
