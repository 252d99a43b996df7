// The channels shared by threads: every print and every read of a line
// stays whole, also once the channels, used by one thread at first, meet a
// second one.
#include "console_input.hpp"
#include "console_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tempconv {
namespace {

// A device that moves only a few bytes per call and yields inside every
// call, so that a print or a read needs many calls and another thread gets
// every chance to come between them. It notes any read made while another
// read is still running, and any such write.
class SlowConsole {
public:
    explicit SlowConsole(std::string input = {}, std::size_t bytes_per_call = 3)
        : input_(std::move(input)), bytes_per_call_(bytes_per_call)
    {
    }

    ConsoleTransfer read_input(std::span<char> into)
    {
        const Call call(*this, reading_);
        const std::lock_guard hold(state_);
        const auto count = std::min({into.size(), input_.size() - read_, bytes_per_call_});
        std::copy_n(input_.begin() + static_cast<std::ptrdiff_t>(read_), count, into.begin());
        read_ += count;
        return count;
    }

    ConsoleTransfer write_output(std::string_view bytes)
    {
        const Call call(*this, writing_);
        const std::lock_guard hold(state_);
        const auto count = std::min(bytes.size(), bytes_per_call_);
        written_.append(bytes.substr(0, count));
        writes_.emplace_back(bytes.substr(0, count));
        return count;
    }

    std::string written() const
    {
        const std::lock_guard hold(state_);
        return written_;
    }

    std::vector<std::string> writes() const
    {
        const std::lock_guard hold(state_);
        return writes_;
    }

    bool calls_overlapped() const { return overlapped_; }

private:
    class Call {
    public:
        Call(SlowConsole& console, std::atomic<int>& running) : console_(console), running_(running)
        {
            if (running_.fetch_add(1) != 0) console_.overlapped_ = true;
            std::this_thread::yield();
        }
        ~Call() { running_.fetch_sub(1); }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        SlowConsole& console_;
        std::atomic<int>& running_;
    };

    mutable std::mutex state_;
    std::string input_;
    std::size_t read_ = 0;
    std::size_t bytes_per_call_;
    std::string written_;
    std::vector<std::string> writes_;
    std::atomic<int> reading_ = 0;
    std::atomic<int> writing_ = 0;
    std::atomic<bool> overlapped_ = false;
};

std::vector<std::string> lines_of(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        EXPECT_NE(end, std::string_view::npos) << "the output ends within a line";
        if (end == std::string_view::npos) break;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string line_text(char writer, int number) { return "line " + std::to_string(number) + " of " + writer; }

// Which of the expected lines each writer's lines are, in order: the lines
// of each writer must come whole and in the order printed.
void expect_whole_lines_in_order(const std::vector<std::string>& lines, const std::string& writers, int per_writer)
{
    ASSERT_EQ(lines.size(), writers.size() * static_cast<std::size_t>(per_writer));
    for (const char writer : writers) {
        int next = 0;
        for (const auto& line : lines) {
            if (!line.ends_with(std::string(" of ") + writer)) continue;
            EXPECT_EQ(line, line_text(writer, next)) << "a line was cut into or reordered";
            ++next;
        }
        EXPECT_EQ(next, per_writer) << writer;
    }
}

TEST(ChannelThreads, TwoThreadsPrintingNeverInterleaveWithinALine)
{
    constexpr int per_thread = 2000;
    for (const std::size_t bytes_per_write : {std::size_t{3}, std::size_t{4096}}) {
        SlowConsole console({}, bytes_per_write);
        ConsoleOutput<SlowConsole> output(console);
        const auto print_lines = [&output](char writer) {
            const std::string name(1, writer);
            for (int number = 0; number < per_thread; ++number) {
                const auto count = std::to_string(number);
                print_text(output, {"line ", count, " of ", name, "\n"});
            }
        };
        std::thread other(print_lines, 'B');
        print_lines('A');
        other.join();

        EXPECT_FALSE(console.calls_overlapped());
        expect_whole_lines_in_order(lines_of(console.written()), "AB", per_thread);
        if (bytes_per_write > ConsoleOutput<SlowConsole>::capacity) {
            // Where writes take all they are offered, each line is one write.
            for (const auto& write : console.writes()) EXPECT_EQ(write.find('\n'), write.size() - 1) << write;
        }
    }
}

TEST(ChannelThreads, ReadingAndPrintingStayWholeOnceASecondThreadHasStarted)
{
    constexpr int lines_in_all = 400;
    std::string input;
    for (int number = 0; number < lines_in_all; ++number) input += line_text('I', number) + "\n";
    // Reads of one byte each: every line takes many reads of the device.
    SlowConsole console(input, 1);
    ConsoleInput<SlowConsole> reader(console);
    ConsoleOutput<SlowConsole> output(console);

    // The first line and its echo while this is the only thread (as it is
    // when the test runs in a process of its own, as ctest runs it).
    std::string first;
    ASSERT_EQ(reader.next_line(first).value(), line_text('I', 0).size() + 1);
    print_text(output, {first});

    // Then two threads share both channels, each echoing what it reads.
    std::vector<std::string> read_by_other;
    std::thread other([&] {
        for (std::string line; reader.next_line(line).value() != 0; line.clear()) {
            read_by_other.push_back(line);
            print_text(output, {line});
        }
    });
    EXPECT_TRUE(may_have_other_threads());
    std::vector<std::string> read_here{first};
    for (std::string line; reader.next_line(line).value() != 0; line.clear()) {
        read_here.push_back(line);
        print_text(output, {line});
    }
    other.join();

    EXPECT_FALSE(console.calls_overlapped());
    // Every line was read exactly once, whole, and each thread met its lines
    // in the order of the input.
    for (const auto* lines : {&read_here, &read_by_other}) {
        EXPECT_TRUE(std::is_sorted(lines->begin(), lines->end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
        }));
    }
    std::vector<std::string> all = read_here;
    all.insert(all.end(), read_by_other.begin(), read_by_other.end());
    std::sort(all.begin(), all.end());
    std::vector<std::string> expected;
    for (int number = 0; number < lines_in_all; ++number) expected.push_back(line_text('I', number) + "\n");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    // And every echo left whole.
    auto echoed = lines_of(console.written());
    std::sort(echoed.begin(), echoed.end());
    for (auto& line : expected) line.pop_back();
    EXPECT_EQ(echoed, expected);
}

} // namespace
} // namespace tempconv
