#pragma once
// The console device of the fuzzers: standard input from the fuzz input, each
// read and write shaped by the fault schedule, standard output kept whole.

#include "console_faults.hpp"

#include "console_device.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace tempconv::fuzzing {

class FuzzedConsole {
public:
    FuzzedConsole(std::string_view schedule, std::string_view input) : calls_(schedule), input_(input) {}

    ConsoleTransfer read_input(std::span<char> into)
    {
        const CallOutcome call = calls_.next(into.size(), input_.size());
        if (call.error != 0) return std::unexpected(call.error);
        std::copy_n(input_.begin(), call.count, into.begin());
        input_.remove_prefix(call.count);
        return call.count;
    }

    ConsoleTransfer write_output(std::string_view bytes)
    {
        const CallOutcome call = calls_.next(bytes.size(), bytes.size());
        if (call.error != 0) return std::unexpected(call.error);
        written.append(bytes.substr(0, call.count));
        if (!(bytes.ends_with('\n') && bytes.find('\n') == bytes.size() - 1)) every_write_one_line = false;
        return call.count;
    }

    // What reached standard output, and whether every write was one whole line.
    std::string written;
    bool every_write_one_line = true;

private:
    FaultSchedule calls_;
    std::string_view input_;
};

} // namespace tempconv::fuzzing
