#pragma once
// What the console's system calls do in a fuzzed run: a schedule, one byte
// per call in the order the calls come (reads and writes alike), says how
// each call goes; calls beyond the schedule move all they can. A byte's low
// four bits choose the outcome, the high four bits its size where it has one:
//   0, 11-15  the call moves all it can
//   1         fails with EINTR
//   2         moves one byte
//   3         moves at most 2 + (high bits) bytes
//   4         moves nothing: a read meets the end of input for now, a write takes nothing
//   5-9       fails with EBADF, EAGAIN, EPIPE, EIO, ENOSPC
//   10        fails with 1 + the next schedule byte as errno (1 to 256)
// A read moves no more than the input still holds; once it is used up, every
// read that is not to fail meets its end.

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tempconv::fuzzing {

struct CallOutcome {
    int error = 0;         // the errno value of a failed call; 0 for none
    std::size_t count = 0; // bytes moved when it did not fail
};

class FaultSchedule {
public:
    explicit FaultSchedule(std::string_view schedule) : schedule_(schedule) {}

    // The next call, asked to move asked bytes of which available are there.
    CallOutcome next(std::size_t asked, std::size_t available)
    {
        const std::size_t most = std::min(asked, available);
        if (schedule_.empty()) return {0, most};
        const auto byte = take();
        const auto size = static_cast<std::size_t>(byte >> 4);
        switch (byte & 0x0F) {
        case 1: return {EINTR, 0};
        case 2: return {0, std::min<std::size_t>(most, 1)};
        case 3: return {0, std::min(most, 2 + size)};
        case 4: return {0, 0};
        case 5: return {EBADF, 0};
        case 6: return {EAGAIN, 0};
        case 7: return {EPIPE, 0};
        case 8: return {EIO, 0};
        case 9: return {ENOSPC, 0};
        case 10: return {1 + (schedule_.empty() ? 0 : take()), 0};
        default: return {0, most};
        }
    }

private:
    int take()
    {
        const auto byte = static_cast<std::uint8_t>(schedule_.front());
        schedule_.remove_prefix(1);
        return byte;
    }

    std::string_view schedule_;
};

// A fuzz input: its first byte is the schedule's length, the schedule
// follows, and the rest is standard input.
struct FuzzedRun {
    std::string_view schedule;
    std::string_view input;
};

inline FuzzedRun split_fuzz_input(std::string_view whole)
{
    const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(whole[0]), whole.size() - 1);
    return {whole.substr(1, length), whole.substr(1 + length)};
}

} // namespace tempconv::fuzzing
