#pragma once
// A console device that plays a script: each read and each write takes the
// next step of its own script, and every call is logged in the order made.

#include "console_device.hpp"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace tempconv::testing {

// One read: bytes to hand out (over as many reads as the buffer needs), or
// the errno value of a failure.
struct ReadStep {
    std::string bytes;
    int error = 0;
};

inline ReadStep input(std::string bytes) { return {std::move(bytes), 0}; }
inline ReadStep read_failure(int error) { return {{}, error}; }

// One write: take up to accepted bytes of what is offered, or fail with error.
struct WriteStep {
    std::size_t accepted = all;
    int error = 0;
    static constexpr std::size_t all = static_cast<std::size_t>(-1);
};

inline WriteStep accept(std::size_t count = WriteStep::all) { return {count, 0}; }
inline WriteStep write_failure(int error) { return {0, error}; }

class ScriptedConsole {
public:
    // Once the script of reads runs out, the input has ended; once that of
    // writes runs out, every write takes all it is offered.
    std::deque<ReadStep> reads;
    std::deque<WriteStep> writes;

    // What the writes took, one entry per write that took bytes.
    std::vector<std::string> written;
    // Every call in order: "read" or "write <bytes offered>".
    std::vector<std::string> calls;

    std::string output() const
    {
        std::string all;
        for (const auto& bytes : written) all += bytes;
        return all;
    }

    ConsoleTransfer read_input(std::span<char> into)
    {
        calls.emplace_back("read");
        if (reads.empty()) return 0;
        auto& step = reads.front();
        if (step.error != 0) {
            const int error = step.error;
            reads.pop_front();
            return std::unexpected(error);
        }
        const auto count = std::min(into.size(), step.bytes.size());
        std::copy_n(step.bytes.begin(), count, into.begin());
        step.bytes.erase(0, count);
        if (step.bytes.empty()) reads.pop_front();
        return count;
    }

    ConsoleTransfer write_output(std::string_view bytes)
    {
        calls.push_back("write " + std::string(bytes));
        auto step = accept();
        if (!writes.empty()) {
            step = writes.front();
            writes.pop_front();
        }
        if (step.error != 0) return std::unexpected(step.error);
        const auto count = std::min(step.accepted, bytes.size());
        if (count > 0) written.emplace_back(bytes.substr(0, count));
        return count;
    }
};

} // namespace tempconv::testing
