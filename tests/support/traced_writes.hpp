#pragma once
// The writes a program made as `strace -e trace=write -xx -s 65536` records
// them, for the tests that watch the real program's system calls.

#include <string>
#include <vector>

namespace test_support {

// One write: the descriptor, the bytes offered and what the call returned
// (−1 for a failed one).
struct TracedWrite {
    int descriptor;
    std::string bytes;
    long result;
};

// Every write in the trace file, in order.
std::vector<TracedWrite> traced_writes(const std::string& trace_file);

} // namespace test_support
