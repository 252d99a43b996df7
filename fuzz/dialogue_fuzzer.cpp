// The dialogue over arbitrary input and arbitrary console faults, run in
// process on fresh channels over a console device of the fuzzer's own. The
// first byte of an input is the length of a fault schedule that follows it
// (console_faults.hpp: per system call, EINTR, short, one-byte and empty
// transfers, EBADF, EAGAIN, EPIPE, EIO, ENOSPC or any errno); the rest is
// standard input. Whatever the faults, what reaches standard output, the
// panic that ends the dialogue and its message must be exactly what the
// model of the dialogue gives: no crash, no leak, nothing lost, duplicated
// or reordered. Without faults, each line leaves in a write of its own, whole.

#include "console_faults.hpp"
#include "fuzzed_console.hpp"
#include "dialogue.hpp"
#include "dialogue_model.hpp"
#include "fuzz_failure.hpp"
#include <tempconv/panic.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace tempconv;
using namespace tempconv::fuzzing;

void require_dialogue_lines(std::string_view output, std::string_view input)
{
    require(output.empty() || output.back() == '\n', "every line is written whole", input);
    while (!output.empty()) {
        std::size_t end = output.find('\n');
        require(is_dialogue_line(output.substr(0, end)), "every line is one of the dialogue's own", input);
        output.remove_prefix(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return -1;
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    const FuzzedRun run = split_fuzz_input(whole);

    FuzzedConsole console(run.schedule, run.input);
    std::optional<std::string> panic_message;
    {
        ConsoleInput<FuzzedConsole> console_input(console);
        ConsoleOutput<FuzzedConsole> console_output(console);
        try {
            run_dialogue(console_input, console_output);
        } catch (const Panic& panic) {
            panic_message = panic.message();
        }
        // As the process frame does after a panic; after a normal end it
        // finds nothing held.
        console_output.close();
    }

    const DialogueOutcome expected = expected_dialogue(run.schedule, run.input);
    require(panic_message == expected.panic, "the panic and its message are what the faults and the input warrant",
            whole);
    require(console.written == expected.output, "the output is what the faults and the input warrant", whole);
    if (run.schedule.empty()) {
        require_dialogue_lines(console.written, whole);
        require(console.every_write_one_line, "each line leaves in one write of its own", whole);
    }
    return 0;
}
