#pragma once
// The writer of standard output: holds bytes until a line is complete, then
// sends the held lines in one write, so that each line leaves whole and
// every prompt is out before the program waits for its answer.

#include "console_device.hpp"
#include "io_error.hpp"

#include <array>
#include <cstddef>
#include <expected>
#include <initializer_list>
#include <mutex>
#include <string_view>

namespace tempconv {

class ConsoleOutput {
public:
    static constexpr std::size_t capacity = 1024;

    explicit ConsoleOutput(ConsoleDevice& device) noexcept : device_(device) {}
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Takes some or all of bytes and gives the count taken. Bytes up to the
    // last line feed are sent at once; a line that could not be sent stays
    // held and is tried first by the next call, whose failure it then is.
    std::expected<std::size_t, IoError> write_text(std::string_view bytes);

    // One last attempt to send what is held, failure ignored.
    void close() noexcept;

    // Writes the pieces in order, each whole; a failure raises the print panic.
    friend void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces);

    // Sends a line still held after its write failed; a failure raises the
    // print panic, so that no lost line goes unreported.
    friend void finish_printing(ConsoleOutput& output);

private:
    // A failed write as the channel meets it: the errno value, or none for a
    // flush that wrote nothing. Small and plain, it passes between the steps
    // of a write cheaply, and becomes an IoError only when write_text gives it.
    struct WriteFailure {
        int code;
    };
    using Sent = std::expected<void, WriteFailure>;
    using Stored = std::expected<std::size_t, WriteFailure>;

    static IoError described(WriteFailure failure);

    void print_holding_lock(std::initializer_list<std::string_view> pieces);
    void print(std::initializer_list<std::string_view> pieces);
    void print_alone(std::string_view line);
    void print_alone_piece_by_piece(std::string_view line);
    void print_composed(std::initializer_list<std::string_view> pieces);
    void print_piece_by_piece(std::initializer_list<std::string_view> pieces);
    void send_line(std::string_view line);
    void send_held_line();
    void hold_unsent(std::string_view line, std::size_t taken);
    void go_on_flushing(std::size_t taken);
    void hold(std::string_view bytes) noexcept;
    Sent flush();
    Stored store(std::string_view bytes);
    Stored write_lines(std::string_view bytes);
    ConsoleDevice::Transfer send(std::string_view bytes);
    void drop_held(std::size_t count) noexcept;

    ConsoleDevice& device_;
    std::mutex lock_;
    std::array<char, capacity> buffer_;
    std::size_t held_ = 0;       // bytes of the buffer not yet written, oldest first
    bool flush_pending_ = false; // a completed line is held but not yet sent
};

void print_text(ConsoleOutput& output, std::initializer_list<std::string_view> pieces);
void finish_printing(ConsoleOutput& output);

} // namespace tempconv
