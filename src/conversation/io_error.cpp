/*
 * Builds the two forms of an IoError and renders either as text. Both renderers visit the stored
 * variant: the debug form assembles a record field by field and quotes its message, while the
 * display form gives the message bare. An errno value is kept as a number, and its kind and system
 * text are looked up only when a text is asked for.
 */
#include "io_error.hpp"

#include "quoted_text.hpp"

#include <array>
#include <cerrno>
#include <utility>

namespace tempconv {

namespace {

// In the order of IoErrorKind.
constexpr std::array<std::string_view, 18> kind_names{
    "NotFound",
    "PermissionDenied",
    "ConnectionRefused",
    "ConnectionReset",
    "ConnectionAborted",
    "NotConnected",
    "AddrInUse",
    "AddrNotAvailable",
    "BrokenPipe",
    "AlreadyExists",
    "WouldBlock",
    "InvalidInput",
    "InvalidData",
    "TimedOut",
    "WriteZero",
    "Interrupted",
    "Other",
    "UnexpectedEof",
};

// A record such as Name { field: value, other: value }.
class Record {
public:
    explicit Record(std::string_view name) : text_(name) {}

    // Returns the record itself so that calls chain; fields appear in call order. The value goes
    // in as given, so text that needs quotes must come already quoted.
    Record& field(std::string_view name, std::string_view value)
    {
        // The first field opens the brace and later ones follow a comma: "Os" becomes "Os { code:
        // 2" and then "Os { code: 2, kind: NotFound".
        text_ += first_ ? " { " : ", ";
        first_ = false;
        text_ += name;
        text_ += ": ";
        text_ += value;
        return *this;
    }

    // Call it once, last, and after at least one field: the opening brace comes from the first
    // field, and the text is moved out of the record.
    std::string finish()
    {
        text_ += " }";
        return std::move(text_);
    }

private:
    std::string text_;
    bool first_ = true;
};

// Merges several lambdas into one callable, so that std::visit picks the lambda by the form held;
// a form without a matching lambda fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

// The enumerator's value is the index, unchecked, so a kind added or moved in the enum needs the
// same change in kind_names.
std::string_view kind_name(IoErrorKind kind) noexcept { return kind_names[static_cast<std::size_t>(kind)]; }

IoErrorKind kind_from_errno(std::int32_t code) noexcept
{
    switch (code) {
    case EPERM:
    case EACCES: return IoErrorKind::PermissionDenied;
    case ENOENT: return IoErrorKind::NotFound;
    case EINTR: return IoErrorKind::Interrupted;
    case EAGAIN: return IoErrorKind::WouldBlock;
    case EEXIST: return IoErrorKind::AlreadyExists;
    case EINVAL: return IoErrorKind::InvalidInput;
    case EPIPE: return IoErrorKind::BrokenPipe;
    case EADDRINUSE: return IoErrorKind::AddrInUse;
    case EADDRNOTAVAIL: return IoErrorKind::AddrNotAvailable;
    case ECONNABORTED: return IoErrorKind::ConnectionAborted;
    case ECONNRESET: return IoErrorKind::ConnectionReset;
    case ENOTCONN: return IoErrorKind::NotConnected;
    case ETIMEDOUT: return IoErrorKind::TimedOut;
    case ECONNREFUSED: return IoErrorKind::ConnectionRefused;
    // Values such as EISDIR end here, so the debug form still shows their number and text beside
    // the kind Other.
    default: return IoErrorKind::Other;
    }
}

IoError IoError::os(std::int32_t code) noexcept { return IoError(OsError{code}); }

IoError IoError::custom(IoErrorKind kind, std::string message)
{
    return IoError(CustomError{kind, std::move(message)});
}

std::string debug_form(const IoError& error)
{
    return std::visit(Overloaded{
                          [](const IoError::OsError& os) {
                              return Record("Os")
                                  .field("code", std::to_string(os.code))
                                  .field("kind", kind_name(kind_from_errno(os.code)))
                                  .field("message", quoted_text(os_error_text(os.code)))
                                  .finish();
                          },
                          [](const IoError::CustomError& custom) {
                              return Record("Custom")
                                  .field("kind", kind_name(custom.kind))
                                  .field("error", quoted_text(custom.message))
                                  .finish();
                          },
                      },
                      error.form_);
}

std::string display_form(const IoError& error)
{
    return std::visit(Overloaded{
                          [](const IoError::OsError& os) {
                              return os_error_text(os.code) + " (os error " + std::to_string(os.code) + ")";
                          },
                          [](const IoError::CustomError& custom) { return custom.message; },
                      },
                      error.form_);
}

} // namespace tempconv
