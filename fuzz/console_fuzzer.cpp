// The console channels and the error texts over arbitrary calls and console
// faults, checked against the model of the channels in dialogue_model.hpp.
// An input is a fault schedule (console_faults.hpp: its length byte, then
// the schedule), a length in two bytes and that many bytes of standard
// input, then operations, each a byte that chooses it and what it needs:
//   0  print_text of one piece: two length bytes (up to 2047), the piece
//   1  write_text of such a piece, its count or error compared
//   2  next_line, its bytes and error compared
//   3  close
//   4  the texts of an error: a kind byte, two code bytes, a message as in 0
// Pieces of 1024 bytes and more, empty ones, messages with any character:
// what the dialogue's fixed texts never give the channels.

#include "console_faults.hpp"
#include "fuzzed_console.hpp"
#include "dialogue_model.hpp"
#include "fuzz_failure.hpp"

#include "console_input.hpp"
#include "console_output.hpp"
#include "io_error.hpp"
#include "trim_white_space.hpp"
#include "utf8.hpp"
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

// Reads the parts of the operations, running short as zeros and empty texts.
class Operations {
public:
    explicit Operations(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return bytes_.empty(); }

    std::uint8_t byte()
    {
        if (bytes_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return value;
    }

    // Each byte is taken in its own statement: the operands of one
    // expression are read in no fixed order.
    std::size_t length(std::size_t most)
    {
        const std::size_t high = byte();
        const std::size_t low = byte();
        return (high << 8 | low) % (most + 1);
    }

    std::string_view text(std::size_t most)
    {
        const std::size_t wanted = length(most);
        const std::size_t count = std::min(wanted, bytes_.size());
        const std::string_view text = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return text;
    }

private:
    std::string_view bytes_;
};

std::string described(const std::optional<ModelError>& error)
{
    return error ? error->debug_form() + " / " + error->display_form() : "none";
}

std::string described(const IoError& error) { return debug_form(error) + " / " + display_form(error); }

// The quoted form read back: the text, or none where it is not a quoted form
// of printable characters and escapes.
std::optional<std::string> unquoted(std::string_view quoted)
{
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string text;
    while (!quoted.empty()) {
        const char c = quoted.front();
        quoted.remove_prefix(1);
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"') return std::nullopt;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (quoted.empty()) return std::nullopt;
        const char escape = quoted.front();
        quoted.remove_prefix(1);
        if (escape == 't')
            text += '\t';
        else if (escape == 'r')
            text += '\r';
        else if (escape == 'n')
            text += '\n';
        else if (escape == '\\' || escape == '"' || escape == '\'')
            text += escape;
        else if (escape == 'u' && quoted.starts_with('{') && quoted.find('}') != std::string_view::npos) {
            const std::size_t end = quoted.find('}');
            const std::string digits(quoted.substr(1, end - 1));
            if (digits.empty() || digits.size() > 6 ||
                digits.find_first_not_of("0123456789abcdef") != std::string::npos)
                return std::nullopt;
            append_utf8(text, static_cast<char32_t>(std::stoul(digits, nullptr, 16)));
            quoted.remove_prefix(end + 1);
        } else
            return std::nullopt;
    }
    return text;
}

void check_error_texts(Operations& operations, std::string_view whole)
{
    const std::size_t kind_index = operations.byte() % std::size(io_error_kind_names);
    const std::string_view kind = io_error_kind_names[kind_index];
    const unsigned high = operations.byte();
    const unsigned low = operations.byte();
    const auto code = static_cast<std::int16_t>(high << 8 | low);
    const std::string_view message = operations.text(2047);

    const IoError os = IoError::os(code);
    require(debug_form(os) == ModelError::os(code).debug_form(), "the debug form of an OS error", whole);
    require(display_form(os) == ModelError::os(code).display_form(), "the display form of an OS error", whole);
    require(kind_name(static_cast<IoErrorKind>(kind_index)) == kind, "the name of a kind", whole);

    const IoError custom = IoError::custom(static_cast<IoErrorKind>(kind_index), std::string(message));
    const std::string debug = debug_form(custom);
    const std::string start = "Custom { kind: " + std::string(kind) + ", error: ";
    require(debug.starts_with(start) && debug.ends_with(" }"), "the record of a custom error", whole);
    const auto quoted = debug.substr(start.size(), debug.size() - start.size() - 2);
    const std::string shown = valid_utf8(message);
    require(is_well_formed(shown) && (shown == message) == is_well_formed(message),
            "a text shown is well-formed UTF-8, the same where it was", whole);
    require(unquoted(quoted) == shown, "the quoted message reads back as the message shown", whole);
    if (std::all_of(message.begin(), message.end(), [](char c) { return static_cast<unsigned char>(c) < 0x7F; }))
        require(quoted == fuzzing::quoted(message), "ASCII is quoted exactly", whole);
    require(display_form(custom) == message, "the display form of a custom error is its message", whole);
    require(trim_white_space(shown) == trimmed(shown), "white space is trimmed as the model trims it", whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return -1;
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    const FuzzedRun run = split_fuzz_input(whole);
    Operations operations(run.input);
    const std::string_view input = operations.text(0xFFFF);

    FuzzedConsole console(run.schedule, input);
    ConsoleInput<FuzzedConsole> console_input(console);
    ConsoleOutput<FuzzedConsole> console_output(console);
    ModelConsole model(run.schedule, input);

    while (!operations.done()) {
        const std::uint8_t operation = operations.byte() % 5;
        if (operation == 0) {
            const std::string_view piece = operations.text(2047);
            std::optional<std::string> panic_message;
            try {
                print_text(console_output, {piece});
            } catch (const Panic& panic) {
                panic_message = panic.message();
            }
            std::optional<std::string> expected;
            try {
                model.print({piece});
            } catch (const ModelPanic& panic) {
                expected = panic.message;
            }
            require(panic_message == expected, "print_text panics as the model does", whole);
        } else if (operation == 1) {
            const std::string_view piece = operations.text(2047);
            const auto taken = console_output.write_text(piece);
            const auto expected = model.write_text(piece);
            require(taken.has_value() == !expected.failure, "write_text fails as the model does", whole);
            if (taken)
                require(*taken == expected.count, "write_text takes what the model takes", whole);
            else
                require(described(taken.error()) == described(expected.failure), "write_text's error", whole);
        } else if (operation == 2) {
            std::string answer;
            const auto read = console_input.next_line(answer);
            const auto expected = model.read_line();
            require(answer == expected.bytes, "next_line gives the model's line", whole);
            require(read.has_value() == !expected.failure, "next_line fails as the model does", whole);
            if (read)
                require(*read == answer.size(), "next_line counts the bytes it gives", whole);
            else
                require(described(read.error()) == described(expected.failure), "next_line's error", whole);
        } else if (operation == 3) {
            console_output.close();
            model.close();
        } else {
            check_error_texts(operations, whole);
        }
        require(console.written == model.written, "the output is the model's", whole);
    }
    return 0;
}
