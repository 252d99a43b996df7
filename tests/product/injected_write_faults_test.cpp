// The real program under strace, with write failures injected into its
// system calls: what it writes, to which descriptor, in which order.
#include "child_process.hpp"
#include "dialogue_texts.hpp"
#include "emulation.hpp"
#include "sanitized_build.hpp"
#include "traced_writes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using test_support::ChildResult;
using test_support::ChildSetup;
using test_support::run_child;
using test_support::traced_writes;
using test_support::TracedWrite;

class InjectedWriteFaults : public testing::Test {
protected:
    void SetUp() override
    {
        if (test_support::sanitized_build) GTEST_SKIP() << "the sanitizer runtime makes writes of its own";
        if (test_support::under_emulation)
            GTEST_SKIP() << "strace would inject faults into the emulator's system calls, not the program's";
        ChildSetup trial;
        trial.arguments = {"-o", "/dev/null", "-e", "inject=write:error=EAGAIN:when=1", "true"};
        if (const ChildResult tried = run_child(TEMPCONV_STRACE, trial); !tried.exited_with(0))
            GTEST_SKIP() << "strace cannot inject faults here: " << tried.error;
        trace_file_ = testing::TempDir() + "injected-writes-" + std::to_string(::getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void TearDown() override { std::remove(trace_file_.c_str()); }

    // The program run over input with the given injection, and its writes.
    std::pair<ChildResult, std::vector<TracedWrite>> run_injected(const std::string& injection, std::string input)
    {
        ChildSetup setup;
        setup.arguments = test_support::write_trace_options(trace_file_);
        setup.arguments.insert(setup.arguments.end(), {"-e", "inject=" + injection, TEMPCONV_PROGRAM});
        setup.input_bytes = std::move(input);
        ChildResult result = run_child(TEMPCONV_STRACE, setup);
        return {std::move(result), traced_writes(trace_file_)};
    }

    std::string trace_file_;
};

// The welcome line cannot be written, nor again when the scale prompt tries
// it first: the print panic, its report, and then the held line, written
// once as the process ends.
TEST_F(InjectedWriteFaults, AHeldLineIsWrittenOnceAfterThePrintPanicsReport)
{
    const auto [result, writes] = run_injected("write:error=EAGAIN:when=1..2", "C\n100\n");
    const std::string welcome = dialogue_texts::line(dialogue_texts::welcome);
    EXPECT_TRUE(result.exited_with(101)) << result.ending();
    EXPECT_EQ(result.output, welcome);
    EXPECT_TRUE(result.error.starts_with("thread 'main' panicked at '" +
                                         std::string(dialogue_texts::print_panic_start) +
                                         "Resource temporarily unavailable (os error 11)', "))
        << result.error;

    ASSERT_GE(writes.size(), 4u);
    EXPECT_EQ(writes[0].descriptor, 1);
    EXPECT_EQ(writes[0].bytes, welcome);
    EXPECT_EQ(writes[0].result, -1);
    EXPECT_EQ(writes[1].descriptor, 1);
    EXPECT_EQ(writes[1].bytes, welcome);
    EXPECT_EQ(writes[1].result, -1);
    std::string report;
    for (std::size_t at = 2; at + 1 < writes.size(); ++at) {
        EXPECT_EQ(writes[at].descriptor, 2) << at;
        report += writes[at].bytes;
    }
    EXPECT_EQ(report, result.error);
    EXPECT_EQ(writes.back().descriptor, 1);
    EXPECT_EQ(writes.back().bytes, welcome);
    EXPECT_EQ(writes.back().result, static_cast<long>(welcome.size()));
}

} // namespace
