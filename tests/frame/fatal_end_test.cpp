// The ends of the process that bypass the panic catch, and the signals the
// frame leaves alone.

#include "child_process.hpp"
#include "dialogue_texts.hpp"
#include "emulation.hpp"
#include "report_text.hpp"
#include "sanitized_build.hpp"
#include "system_tools.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <regex>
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

// The probe's modes under a stack limit set by prlimit, as a user would set it.
ChildResult run_probe_with_stack_limit(const std::string& prlimit, const std::string& limit, const std::string& mode)
{
    ChildSetup setup;
    setup.arguments = {"--stack=" + limit, probe, mode};
    return run_child(prlimit, setup);
}

struct LimitedRun {
    const char* limit;
    const char* mode;
};

// Under an unlimited limit only the mapping below the stack stops it (the
// probe puts one within reach); under a finite one the limit does.
constexpr LimitedRun overflows[] = {
    {"unlimited", "overflow-near-mapping"},
    {"65536", "overflow"},
    {"1048576", "overflow"},
    {"67108864", "overflow-near-mapping"},
};

TEST(FatalEnd, StackOverflowIsReportedUnderEveryStackLimit)
{
    if (test_support::under_emulation)
        GTEST_SKIP() << "under qemu-user the stack is a mapping the emulator makes, not the main stack the "
                        "kernel grows under a stack limit";
    const auto prlimit = find_tool("prlimit");
    if (!prlimit) GTEST_SKIP() << "prlimit is not installed";
    for (const auto [limit, mode] : overflows) {
        if (sanitized && std::string_view(limit) == "unlimited")
            continue; // the sanitizer's shadow memory wants the usual layout
        if (!stack_limit_settable(limit)) continue;
        const ChildResult result = run_probe_with_stack_limit(*prlimit, limit, mode);
        EXPECT_TRUE(result.killed_by(SIGABRT)) << limit << ": " << result.ending();
        EXPECT_EQ(result.error, overflow_report) << limit;
    }
}

// Just below the guard region lies the mapping that limits the stack's
// growth; under an unlimited limit that is the heap. A wild write into it is
// no overflow.
TEST(FatalEnd, FaultInTheHeapBelowTheStackEndsBySigsegvSilently)
{
    if (test_support::under_emulation)
        GTEST_SKIP() << "under qemu-user the stack is a mapping the emulator makes, not the main stack the "
                        "kernel grows under a stack limit";
    const auto prlimit = find_tool("prlimit");
    if (!prlimit) GTEST_SKIP() << "prlimit is not installed";
    for (const char* limit : {"unlimited", "8388608"}) {
        if (sanitized && std::string_view(limit) == "unlimited") continue;
        if (!stack_limit_settable(limit)) continue;
        const ChildResult result = run_probe_with_stack_limit(*prlimit, limit, "heap-fault");
        EXPECT_TRUE(result.killed_by(SIGSEGV)) << limit << ": " << result.ending();
        EXPECT_EQ(result.error, "") << limit;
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
    EXPECT_EQ(result.error, "memory allocation of 70368744177664 bytes failed");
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
