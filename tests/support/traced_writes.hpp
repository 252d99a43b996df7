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

// The strace options that record a program's writes in trace_file in the
// form that traced_writes reads.
std::vector<std::string> write_trace_options(const std::string& trace_file);

// Every write in the trace file, in order.
std::vector<TracedWrite> traced_writes(const std::string& trace_file);

} // namespace test_support
