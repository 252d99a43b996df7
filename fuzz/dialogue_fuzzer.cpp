// The dialogue over arbitrary input, run in process on fresh channels over a
// console device of the fuzzer's own. The first byte of an input shapes the
// device, the rest is standard input:
//   bits 0-5  reads hand out at most this many bytes (0: as many as asked);
//   bit 6     every other read and write first fails with EINTR;
//   bit 7     writes take at most 7 bytes.
// None of this may change what is printed: no crash, no leak, only the
// dialogue's own lines, and exactly the lines the model of the dialogue gives.
// Where writes take all they are offered, each line leaves in a write of its
// own, whole.

#include "dialogue.hpp"
#include "dialogue_model.hpp"
#include "fuzz_failure.hpp"
#include <tempconv/panic.hpp>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace tempconv;
using namespace tempconv::fuzzing;

class FuzzedConsole final : public ConsoleDevice {
public:
    FuzzedConsole(std::uint8_t shape, std::string_view input)
        : read_limit_(shape & 0x3F), interrupting_((shape & 0x40) != 0), short_writes_((shape & 0x80) != 0),
          input_(input)
    {
    }

    Transfer read_input(std::span<char> into) override
    {
        if (interrupted_now()) return std::unexpected(EINTR);
        std::size_t count = std::min(into.size(), input_.size());
        if (read_limit_ != 0) count = std::min(count, read_limit_);
        std::copy_n(input_.begin(), count, into.begin());
        input_.remove_prefix(count);
        return count;
    }

    Transfer write_output(std::string_view bytes) override
    {
        if (interrupted_now()) return std::unexpected(EINTR);
        std::size_t count = short_writes_ ? std::min<std::size_t>(bytes.size(), 7) : bytes.size();
        written.append(bytes.substr(0, count));
        if (!short_writes_ && !(bytes.ends_with('\n') && bytes.find('\n') == bytes.size() - 1))
            every_write_one_line = false;
        return count;
    }

    std::string written;
    bool every_write_one_line = true;

private:
    bool interrupted_now() { return interrupting_ && (++calls_ % 2 == 1); }

    std::size_t read_limit_;
    bool interrupting_;
    bool short_writes_;
    std::string_view input_;
    unsigned calls_ = 0;
};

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
    std::string_view whole(reinterpret_cast<const char*>(data), size);
    std::string_view input = whole.substr(1);

    FuzzedConsole console(data[0], input);
    bool panicked = false;
    {
        ConsoleInput console_input(console);
        ConsoleOutput console_output(console);
        try {
            run_dialogue(console_input, console_output);
        } catch (const Panic& panic) {
            panicked = true;
            require(panic.message() == ill_formed_line_panic, "the only panic is that of an ill-formed line", whole);
        }
    }

    DialogueOutcome expected = expected_dialogue(input);
    require_dialogue_lines(console.written, whole);
    require(panicked == expected.read_panic, "a panic exactly for an ill-formed line", whole);
    require(console.written == expected.output, "the output is what the input warrants", whole);
    require(console.every_write_one_line, "each line leaves in one write of its own", whole);
    return 0;
}
