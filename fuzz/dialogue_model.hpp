#pragma once
// A model of the whole dialogue and its console channels, written apart from
// the program, for the dialogue fuzzer: for a given standard input and a
// schedule of console faults (console_faults.hpp), what the program must
// write to standard output, which panic must end it, and with what message.
// Number reading and writing come from the library (they have fuzzers of
// their own).

#include "console_faults.hpp"
#include "dialogue_texts.hpp"

#include <tempconv/number_text.hpp>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempconv::fuzzing {

using namespace dialogue_texts;

struct Character {
    char32_t code_point;
    std::size_t length;
};

// The well-formed UTF-8 character at the start of bytes, or none.
inline std::optional<Character> decode_strictly(std::string_view bytes)
{
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return Character{lead, 1};
    std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || bytes.size() < length) return std::nullopt;
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < smallest[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF)
        return std::nullopt;
    return Character{code_point, length};
}

inline bool is_well_formed(std::string_view bytes)
{
    while (!bytes.empty()) {
        auto character = decode_strictly(bytes);
        if (!character) return false;
        bytes.remove_prefix(character->length);
    }
    return true;
}

// The 25 code points with the Unicode White_Space property.
inline bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Trims a well-formed text.
inline std::string_view trimmed(std::string_view text)
{
    while (!text.empty()) {
        auto first = decode_strictly(text);
        if (!is_white_space(first->code_point)) break;
        text.remove_prefix(first->length);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while ((static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        if (!is_white_space(decode_strictly(text.substr(start))->code_point)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

inline float converted(bool from_celsius, float value)
{
    if (from_celsius) return value * 9.0f / 5.0f + 32.0f;
    return (value - 32.0f) * 5.0f / 9.0f;
}

// The kinds of the errno values that have one; every other value is Other.
inline std::string_view kind_of_errno(int code)
{
    switch (code) {
    case EPERM:
    case EACCES: return "PermissionDenied";
    case ENOENT: return "NotFound";
    case EINTR: return "Interrupted";
    case EAGAIN: return "WouldBlock";
    case EEXIST: return "AlreadyExists";
    case EINVAL: return "InvalidInput";
    case EPIPE: return "BrokenPipe";
    case EADDRINUSE: return "AddrInUse";
    case EADDRNOTAVAIL: return "AddrNotAvailable";
    case ECONNABORTED: return "ConnectionAborted";
    case ECONNRESET: return "ConnectionReset";
    case ENOTCONN: return "NotConnected";
    case ETIMEDOUT: return "TimedOut";
    case ECONNREFUSED: return "ConnectionRefused";
    default: return "Other";
    }
}

// ASCII text in the quoted form; the system's error texts are ASCII.
inline std::string quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\t')
            quoted += "\\t";
        else if (c == '\r')
            quoted += "\\r";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\\' || c == '"' || c == '\'')
            (quoted += '\\') += c;
        else if (c >= 0x20 && c < 0x7F)
            quoted += c;
        else {
            constexpr char digits[] = "0123456789abcdef";
            auto code = static_cast<unsigned char>(c);
            quoted += "\\u{";
            if (code >= 0x10) quoted += digits[code >> 4];
            (quoted += digits[code & 0xF]) += '}';
        }
    }
    return quoted + "\"";
}

// A failed console call as the program describes it: an errno value, or a
// message of the program's own with the kind WriteZero or InvalidData.
struct ModelError {
    int code = 0;
    std::string_view kind;    // for a message of the program's own
    std::string_view message; // empty for an errno value

    static ModelError os(int code) { return {code, {}, {}}; }

    std::string debug_form() const
    {
        if (message.empty())
            return "Os { code: " + std::to_string(code) + ", kind: " + std::string(kind_of_errno(code)) +
                   ", message: " + quoted(std::strerror(code)) + " }";
        return "Custom { kind: " + std::string(kind) + ", error: " + quoted(message) + " }";
    }

    std::string display_form() const
    {
        if (message.empty()) return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
        return std::string(message);
    }
};

struct ModelPanic {
    std::string message;
};

// Standard input and output as the channels use them: a buffered reader that
// refills with one read when it has handed out all it holds, and a writer
// that holds output until a line is complete.
class ModelConsole {
public:
    ModelConsole(std::string_view schedule, std::string_view input) : calls_(schedule), input_(input) {}

    std::string written; // what reached standard output

    // What next_line gives: the line with its line feed (empty at the end of
    // the input), or the failure of a read or of the line's UTF-8 check.
    struct Line {
        std::string bytes;
        std::optional<ModelError> failure;
    };

    Line read_line()
    {
        Line line;
        for (;;) {
            if (unread_.empty()) {
                line.failure = refill();
                if (line.failure) break;
            }
            std::size_t end = unread_.find('\n');
            std::size_t taken = end == std::string::npos ? unread_.size() : end + 1;
            line.bytes += unread_.substr(0, taken);
            unread_.erase(0, taken);
            if (end != std::string::npos || taken == 0) break;
        }
        // A failed read matters more than the bytes that came before it.
        if (!is_well_formed(line.bytes)) {
            line.bytes.clear();
            if (!line.failure) line.failure = ModelError{0, "InvalidData", "stream did not contain valid UTF-8"};
        }
        return line;
    }

    // As the dialogue reads: a failure is the read panic.
    std::string next_line()
    {
        Line line = read_line();
        if (line.failure) throw ModelPanic{std::string(read_panic_start) + ": " + line.failure->debug_form()};
        return line.bytes;
    }

    void print(std::initializer_list<std::string_view> pieces)
    {
        for (std::string_view piece : pieces) {
            while (!piece.empty()) {
                Taken taken = write_text(piece);
                if (taken.failure) print_panic(*taken.failure);
                if (taken.count == 0) print_panic({0, "WriteZero", "failed to write whole buffer"});
                piece.remove_prefix(taken.count);
            }
        }
    }

    // After the input has ended: a line still held is tried once more.
    void finish()
    {
        if (auto failure = flush()) print_panic(*failure);
        flush_pending_ = false;
    }

    // The last attempt after a panic, its failure ignored.
    void close() { flush(); }

    struct Taken {
        std::size_t count = 0;
        std::optional<ModelError> failure;
    };

    // Takes some or all of bytes: what ConsoleOutput::write_text gives.
    Taken write_text(std::string_view bytes)
    {
        if (flush_pending_) {
            if (auto failure = flush()) return {0, failure};
            flush_pending_ = false;
        }
        std::size_t last_line_feed = bytes.rfind('\n');
        if (last_line_feed == std::string_view::npos) return store(bytes);
        std::string_view lines = bytes.substr(0, last_line_feed + 1);
        Taken stored = store(lines);
        if (stored.failure) return stored;
        flush_pending_ = true;
        if (flush()) return stored;
        flush_pending_ = false;
        if (stored.count < lines.size()) return stored;
        Taken rest = store(bytes.substr(lines.size()));
        return {lines.size() + (rest.failure ? 0 : rest.count), std::nullopt};
    }

private:
    static constexpr std::size_t input_capacity = 8192;
    static constexpr std::size_t output_capacity = 1024;

    [[noreturn]] static void print_panic(const ModelError& error)
    {
        throw ModelPanic{std::string(print_panic_start) + error.display_form()};
    }

    // None, or the failure of the read; EINTR is repeated, EBADF is the end.
    std::optional<ModelError> refill()
    {
        for (;;) {
            CallOutcome call = calls_.next(input_capacity, input_.size());
            if (call.error == EINTR) continue;
            if (call.error != 0 && call.error != EBADF) return ModelError::os(call.error);
            unread_ = input_.substr(0, call.count);
            input_.remove_prefix(call.count);
            return std::nullopt;
        }
    }

    // One write of bytes; the bytes it took, or its failure.
    CallOutcome write_call(std::string_view bytes)
    {
        CallOutcome call = calls_.next(bytes.size(), bytes.size());
        if (call.error == 0) written += bytes.substr(0, call.count);
        return call;
    }

    std::optional<ModelError> flush()
    {
        while (!held_.empty()) {
            CallOutcome call = write_call(held_);
            if (call.error == EINTR) continue;
            if (call.error == EBADF) {
                held_.clear();
                break;
            }
            if (call.error != 0) return ModelError::os(call.error);
            if (call.count == 0) return ModelError{0, "WriteZero", "failed to write the buffered data"};
            held_.erase(0, call.count);
        }
        return std::nullopt;
    }

    Taken store(std::string_view bytes)
    {
        if (bytes.empty()) return {};
        if (held_.size() + bytes.size() > output_capacity) {
            if (auto failure = flush()) return {0, failure};
        }
        if (bytes.size() < output_capacity) {
            held_ += bytes;
            return {bytes.size(), std::nullopt};
        }
        CallOutcome call = write_call(bytes);
        while (call.error == EINTR) call = write_call(bytes);
        if (call.error == EBADF) return {bytes.size(), std::nullopt};
        if (call.error != 0) return {0, ModelError::os(call.error)};
        return {call.count, std::nullopt};
    }

    FaultSchedule calls_;
    std::string_view input_;
    std::string unread_;
    std::string held_;
    bool flush_pending_ = false;
};

struct DialogueOutcome {
    std::string output;
    std::optional<std::string> panic; // the message of the panic that ended the dialogue
};

inline DialogueOutcome expected_dialogue(std::string_view schedule, std::string_view input)
{
    ModelConsole console(schedule, input);
    DialogueOutcome outcome;
    // The next answer, trimmed; none at the end of the input.
    auto answer = [&]() -> std::optional<std::string> {
        std::string line = console.next_line();
        if (line.empty()) return std::nullopt;
        return std::string(trimmed(line));
    };
    try {
        console.print({line(welcome)});
        for (;;) {
            console.print({line(scale_prompt)});
            auto scale = answer();
            if (!scale) break;
            if (*scale != "F" && *scale != "C") {
                console.print({line(unrecognised_scale)});
                continue;
            }
            console.print({line(temperature_prompt)});
            auto temperature = answer();
            if (!temperature) break;
            auto value = parse_number(*temperature);
            if (!value) {
                console.print({line(not_a_number)});
                continue;
            }
            bool from_celsius = *scale == "C";
            NumberText text = format_number(converted(from_celsius, *value));
            console.print({result_start, text.view(), result_unit, from_celsius ? "F" : "C", "\n"});
        }
        console.finish();
    } catch (const ModelPanic& panic) {
        outcome.panic = panic.message;
    }
    console.close();
    outcome.output = std::move(console.written);
    return outcome;
}

// Whether line (without its line feed) is one of the lines the dialogue prints.
inline bool is_dialogue_line(std::string_view line)
{
    for (std::string_view fixed : {welcome, scale_prompt, unrecognised_scale, temperature_prompt, not_a_number})
        if (line == fixed) return true;
    if (!line.starts_with(result_start) || line.size() < result_start.size() + result_unit.size() + 2) return false;
    char letter = line.back();
    line.remove_prefix(result_start.size());
    line.remove_suffix(1);
    if ((letter != 'C' && letter != 'F') || !line.ends_with(result_unit)) return false;
    line.remove_suffix(result_unit.size());
    return parse_number(line).has_value();
}

} // namespace tempconv::fuzzing
