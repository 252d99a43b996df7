// The program where the system gives it less than usual or watches it from
// outside: no /proc, a process list, a tracer counting its writes.

#include "child_process.hpp"
#include "dialogue_texts.hpp"
#include "emulation.hpp"
#include "report_text.hpp"
#include "sanitized_build.hpp"
#include "system_tools.hpp"
#include "traced_writes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace frame_test {
namespace {

using test_support::ChildResult;
using test_support::ChildSetup;
using test_support::Input;
using test_support::run_child;
using test_support::RunningChild;

const std::string program = TEMPCONV_PROGRAM;
// The probe picks its work by its first argument. A mode it does not know falls through to work
// that does nothing, so a misspelt mode shows up here only as an unexpected ending.
const std::string probe = FRAME_PROBE;

// Runs target with its arguments in a mount namespace of its own, in which
// /proc is an empty directory, as in a chroot or a minimal container.
ChildResult run_without_proc(const std::string& unshare, const std::string& target, ChildSetup setup)
{
    // After the script, sh takes the next argument as $0 and the rest as "$@": with the probe as
    // target and {"overflow"} as arguments, the shell runs the probe with overflow. The && keeps
    // the target from running with /proc still in place when the mount fails, and exec puts the
    // target in the shell's own process, so its exit status or fatal signal is what run_child
    // sees.
    std::vector<std::string> arguments{"--mount", "sh", "-c", R"(mount -t tmpfs none /proc && exec "$0" "$@")", target};
    arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
    // setup is a copy, so only the arguments are replaced here; input bytes and the backtrace
    // setting given by the caller still reach the run.
    setup.arguments = std::move(arguments);
    return run_child(unshare, setup);
}

// Why a namespace without /proc cannot be made here, or "" when it can.
std::string without_proc_unavailable(const std::optional<std::string>& unshare)
{
    // Comes first because the trial below dereferences unshare.
    if (!unshare) return "unshare is not installed";
    ChildSetup setup;
    // Makes the same mount as run_without_proc, so a system that forbids it leads to a skip and
    // not to failures that look like the program's. Testing for /proc/self shows that the mount
    // really hides the process entries.
    setup.arguments = {"--mount", "sh", "-c", "mount -t tmpfs none /proc && test ! -e /proc/self"};
    const ChildResult trial = run_child(*unshare, setup);
    if (!trial.exited_with(0)) return "cannot make a mount namespace without /proc: " + trial.error;
    return "";
}

TEST(HostileSetting, WithoutProcTheGuardAndTheNamedFramesStillWork)
{
    if (test_support::sanitized_build) GTEST_SKIP() << "the sanitizer's runtime needs /proc for itself";
    if (test_support::under_emulation)
        GTEST_SKIP() << "unshare starts the program as a native child, which a program for another processor "
                        "cannot be";
    const auto unshare = find_tool("unshare");
    // An empty reason also means that unshare holds a path, which the dereferences below rely on.
    if (const std::string reason = without_proc_unavailable(unshare); !reason.empty()) GTEST_SKIP() << reason;

    ChildSetup overflow;
    overflow.arguments = {"overflow"};
    const ChildResult overflowed = run_without_proc(*unshare, probe, overflow);
    EXPECT_TRUE(overflowed.killed_by(SIGABRT)) << overflowed.ending();
    EXPECT_EQ(overflowed.error, overflow_report);

    // Without the stack's bottom from /proc, the stack pointer tells an
    // overflow, whatever stopped the stack; the heap and the null page are
    // still none.
    if (const auto prlimit = find_tool("prlimit")) {
        // Each row is a full prlimit command line: limits first, then the probe and its mode. The
        // stack limit has to stay the first element, since the loop reads it from there.
        const std::vector<std::vector<std::string>> overflows{
            {"--stack=1048576", probe, "overflow"},
            {"--stack=unlimited", probe, "overflow-near-later-mapping"},
            {"--stack=unlimited", "--as=1073741824", probe, "sparse-overflow"},
        };
        for (const auto& arguments : overflows) {
            // Takes what follows the equals sign, so "--stack=1048576" is checked as "1048576". A
            // limit that cannot be set here drops its own row only.
            if (!stack_limit_settable(arguments[0].substr(arguments[0].find('=') + 1))) continue;
            ChildSetup limited;
            limited.arguments = arguments;
            const ChildResult result = run_without_proc(*unshare, *prlimit, limited);
            const std::string shown = testing::PrintToString(arguments);
            EXPECT_TRUE(result.killed_by(SIGABRT)) << shown << ": " << result.ending();
            EXPECT_EQ(result.error, overflow_report) << shown;
        }
        for (const char* mode : {"heap-fault", "null"}) {
            // Both modes run under the same limit, so if it cannot be set there is nothing left to
            // try.
            if (!stack_limit_settable("unlimited")) break;
            ChildSetup fault;
            fault.arguments = {"--stack=unlimited", probe, mode};
            const ChildResult faulted = run_without_proc(*unshare, *prlimit, fault);
            EXPECT_TRUE(faulted.killed_by(SIGSEGV)) << mode << ": " << faulted.ending();
            EXPECT_EQ(faulted.error, "") << mode;
        }
    }

    ChildSetup nested;
    nested.arguments = {"nested-panic"};
    nested.backtrace_setting = "1";
    const ChildResult panicked = run_without_proc(*unshare, probe, nested);
    EXPECT_TRUE(panicked.exited_with(101)) << panicked.ending();
    const Listing listing = read_listing(panicked.error);
    ASSERT_EQ(listing.fault, "") << panicked.error;
    // Innermost call first, and compared as a whole: an extra frame from the process frame or the
    // runtime would fail this as much as a missing one.
    EXPECT_EQ(listing.functions, (std::vector<std::string>{"(anonymous namespace)::innermost_step()",
                                                           "(anonymous namespace)::middle_step()",
                                                           "(anonymous namespace)::nested_panic()"}))
        << panicked.error;
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // that the place starts with this path. The line number after the colon is left open.
    for (const std::string& place : listing.places)
        EXPECT_EQ(place.rfind("tests/frame/frame_probe.cpp:", 0), 0u) << panicked.error;

    ChildSetup dialogue;
    // C answers the scale question; the byte 0xFF, which no valid UTF-8 text contains, then makes
    // reading the next answer fail.
    dialogue.input_bytes = "C\n\xFF\n";
    dialogue.backtrace_setting = "1";
    const ChildResult read_panic = run_without_proc(*unshare, program, dialogue);
    EXPECT_TRUE(read_panic.exited_with(101)) << read_panic.ending();
    const Listing dialogue_listing = read_listing(read_panic.error);
    ASSERT_EQ(dialogue_listing.fault, "") << read_panic.error;
    EXPECT_EQ(dialogue_listing.functions.front().rfind("tempconv::expect_success(", 0), 0u) << read_panic.error;
    EXPECT_FALSE(names_function(dialogue_listing, "<unknown>")) << read_panic.error;
}

std::string process_name_of(pid_t pid)
{
    // The kernel ends the name with a line feed, which the caller's expected text therefore
    // includes. If the process is gone the stream does not open and the result is an empty string.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    return {std::istreambuf_iterator<char>(comm), {}};
}

// The thread is "main" in reports only; the process keeps its name.
TEST(HostileSetting, TheProcessKeepsItsNameWhileItRuns)
{
    if (test_support::under_emulation)
        GTEST_SKIP() << "the process list shows the emulator that runs the program, under its own name";
    ChildSetup setup;
    setup.input = Input::HeldOpen;
    RunningChild child(program, setup);
    // The prompt shows that start-up is over, so a change of name made there would already be
    // visible.
    ASSERT_TRUE(child.wait_for_output(dialogue_texts::scale_prompt));
    EXPECT_EQ(process_name_of(child.pid()), "tempconv\n");
    const auto pgrep = find_tool("pgrep");
    if (!pgrep) GTEST_SKIP() << "pgrep is not installed";
    ChildSetup search;
    search.arguments = {"-x", "tempconv"};
    const ChildResult found = run_child(*pgrep, search);
    std::istringstream pids(found.output);
    const std::vector<std::string> listed{std::istream_iterator<std::string>(pids), {}};
    // Other processes of the same name may be running, so the child's number is looked for among
    // all those listed, as a whole word: 123 does not pass for 12.
    EXPECT_NE(std::find(listed.begin(), listed.end(), std::to_string(child.pid())), listed.end())
        << "pgrep -x tempconv gave: " << found.output;
    child.finish();
}

// The writes to standard error that strace saw taken, byte for byte.
std::vector<std::string> error_writes(const std::string& trace_file)
{
    // A write that failed has a negative result and is left out, so an interrupted write and its
    // retry count as one.
    std::vector<std::string> writes;
    for (auto& write : test_support::traced_writes(trace_file))
        if (write.descriptor == 2 && write.result >= 0) writes.push_back(std::move(write.bytes));
    return writes;
}

// A skip in SetUp keeps the test body from running, so traced() can dereference strace_ unchecked.
// TearDown runs even then, perhaps with an empty file name, and ignores that nothing was removed.
class UnderStrace : public testing::Test {
protected:
    void SetUp() override
    {
        strace_ = find_tool("strace");
        if (!strace_) GTEST_SKIP() << "strace is not installed";
        if (test_support::sanitized_build) GTEST_SKIP() << "the sanitizer runtime writes standard error in its own way";
        if (test_support::under_emulation)
            GTEST_SKIP() << "strace would trace the emulator's system calls, not the program's";
        ChildSetup trial;
        // An installed strace may still be forbidden to trace, as in some containers; tracing a
        // trivial command finds that out.
        trial.arguments = {"-o", "/dev/null", "true"};
        if (const ChildResult tried = run_child(*strace_, trial); !tried.exited_with(0))
            GTEST_SKIP() << "strace cannot trace here: " << tried.error;
        // The process number and the test's name keep tests that run at the same time apart. Runs
        // within one test share the file, so each trace is read before the next run starts.
        trace_file_ = testing::TempDir() + "write-trace-" + std::to_string(::getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void TearDown() override { std::remove(trace_file_.c_str()); }

    // The child's result and the writes to standard error that it made; with
    // interrupted_write, that write (counted from 1 over every descriptor)
    // fails with EINTR before it writes anything.
    std::pair<ChildResult, std::vector<std::string>> traced(const std::string& target, ChildSetup setup,
                                                            std::optional<std::size_t> interrupted_write = {})
    {
        std::vector<std::string> arguments = test_support::write_trace_options(trace_file_);
        if (interrupted_write)
            arguments.insert(arguments.end(),
                             {"-e", "inject=write:error=EINTR:when=" + std::to_string(*interrupted_write)});
        // strace's own options have to come before the target; whatever follows it is passed on to
        // the target.
        arguments.push_back(target);
        arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
        setup.arguments = std::move(arguments);
        // strace ends as the traced program did, with its exit status or by its signal, so the
        // result can be judged as the program's own.
        ChildResult result = run_child(*strace_, setup);
        // ASSERT_ macros need a function returning void, so the failure is only recorded here and
        // the caller goes on with the result.
        if (!std::ifstream(trace_file_)) ADD_FAILURE() << "strace left no trace: " << result.error;
        return {std::move(result), error_writes(trace_file_)};
    }

    std::optional<std::string> strace_;
    std::string trace_file_;
};

TEST_F(UnderStrace, EveryLineOfTheFailureReportLeavesInOneWrite)
{
    for (const char* setting : {"0", "1", "full"}) {
        ChildSetup setup;
        setup.input_bytes = "C\n\xFF\n";
        setup.backtrace_setting = setting;
        const auto [result, writes] = traced(program, setup);
        std::string joined;
        for (const std::string& write : writes) {
            // The first line feed must also be the last byte: "a\nb\n" has it at 1, not at 3, and
            // fails. For an empty write ends_with is false, so size() - 1 is never worked out from
            // 0.
            EXPECT_TRUE(write.ends_with('\n') && write.find('\n') == write.size() - 1)
                << setting << ": a write that is not one whole line: " << testing::PrintToString(write);
            joined += write;
        }
        // Without this, a run with no traced writes and no error text would pass both other
        // checks.
        EXPECT_GE(writes.size(), 2u) << setting;
        EXPECT_EQ(joined, result.error) << setting;
    }
}

// An interrupted write is tried again: whichever write of the dialogue or of
// the report is interrupted, every line still arrives, in one write.
TEST_F(UnderStrace, EveryReportLineArrivesWhicheverWriteIsInterrupted)
{
    for (const char* setting : {"0", "1"}) {
        ChildSetup setup;
        setup.input_bytes = "C\n\xFF\n";
        setup.backtrace_setting = setting;
        const auto [plain, plain_writes] = traced(program, setup);
        ASSERT_TRUE(plain.exited_with(101)) << setting << ": " << plain.ending();
        // Injection counts writes over both descriptors, so the dialogue's writes are estimated as
        // one for each line feed and added to those of the report. With 3 output lines and 2
        // report writes, runs 1 to 5 each interrupt a different write.
        const auto output_lines = static_cast<std::size_t>(std::count(plain.output.begin(), plain.output.end(), '\n'));
        for (std::size_t interrupted = 1; interrupted <= output_lines + plain_writes.size(); ++interrupted) {
            const auto [result, writes] = traced(program, setup, interrupted);
            EXPECT_TRUE(result.exited_with(101)) << setting << ", write " << interrupted << ": " << result.ending();
            EXPECT_EQ(result.output, plain.output) << setting << ", write " << interrupted;
            EXPECT_EQ(result.error, plain.error) << setting << ", write " << interrupted;
            // Equal lists mean that the retry sent the same bytes in the same pieces, not merely
            // the same text in total.
            EXPECT_EQ(writes, plain_writes) << setting << ", write " << interrupted;
        }
    }
}

TEST_F(UnderStrace, TheOverflowMessageLeavesInTwoWrites)
{
    ChildSetup setup;
    setup.arguments = {"overflow"};
    const auto [result, writes] = traced(probe, setup);
    // Comparing the whole list fixes the order and the number of the writes as well as their
    // bytes.
    EXPECT_EQ(writes, (std::vector<std::string>{overflow_line, overflow_end})) << result.error;
}

} // namespace
} // namespace frame_test
