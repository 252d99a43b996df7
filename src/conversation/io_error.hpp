#pragma once
// The description of a failed console read or write, and its two texts: the
// debug form (for the read panic) and the display form (for the print panic).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tempconv {

enum class IoErrorKind : std::uint8_t {
    NotFound,
    PermissionDenied,
    ConnectionRefused,
    ConnectionReset,
    ConnectionAborted,
    NotConnected,
    AddrInUse,
    AddrNotAvailable,
    BrokenPipe,
    AlreadyExists,
    WouldBlock,
    InvalidInput,
    InvalidData,
    TimedOut,
    WriteZero,
    Interrupted,
    Other,
    UnexpectedEof,
};

// The kind's name, as the debug form writes it: "NotFound", "BrokenPipe", ...
std::string_view kind_name(IoErrorKind kind) noexcept;

// The kind of an errno value of this platform; "Other" for every value
// without a kind of its own, negative ones included.
IoErrorKind kind_from_errno(std::int32_t code) noexcept;

// The operating system's message text for an errno value.
std::string os_error_text(std::int32_t code);

class IoError {
public:
    // The failure of a system call, known by its errno value.
    static IoError os(std::int32_t code) noexcept;
    // A failure of this program's own, with a kind and a message text.
    static IoError custom(IoErrorKind kind, std::string message);

    friend std::string debug_form(const IoError& error);
    friend std::string display_form(const IoError& error);

private:
    struct OsError {
        std::int32_t code;
    };
    struct CustomError {
        IoErrorKind kind;
        std::string message;
    };
    using Form = std::variant<OsError, CustomError>;

    explicit IoError(Form form) noexcept : form_(std::move(form)) {}

    Form form_;
};

// Os { code: 21, kind: Other, message: "Is a directory" },
// Custom { kind: InvalidData, error: "stream did not contain valid UTF-8" }.
std::string debug_form(const IoError& error);

// Is a directory (os error 21), stream did not contain valid UTF-8.
std::string display_form(const IoError& error);

} // namespace tempconv
