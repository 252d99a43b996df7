/*
 * Checks how I/O errors are classified and put into words. An errno value is mapped to a kind, and
 * an error built from an OS code or from a kind and message is then rendered in a debug and a
 * display form. Text inside the debug form is quoted with escapes, which has its own table of
 * cases here. Expected OS codes and messages are written out literally, so they hold for Linux
 * with glibc's wording.
 */
#include "dialogue_texts.hpp"
#include "io_error.hpp"
#include "quoted_text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

namespace tempconv {
namespace {

TEST(IoErrorKind, HasItsNameInOrder)
{
    for (std::size_t index = 0; index < std::size(dialogue_texts::io_error_kind_names); ++index)
        EXPECT_EQ(kind_name(static_cast<IoErrorKind>(index)), dialogue_texts::io_error_kind_names[index]);
    // The loop reaches only as many kinds as the table has names, so this pins the numeric
    // position of one enumerator as well.
    EXPECT_EQ(IoErrorKind::UnexpectedEof, static_cast<IoErrorKind>(17));
}

TEST(KindFromErrno, MapsTheLinuxErrnoValuesAndEverythingElseToOther)
{
    const std::pair<int, IoErrorKind> mapped[] = {
        {EPERM, IoErrorKind::PermissionDenied},
        {EACCES, IoErrorKind::PermissionDenied},
        {ENOENT, IoErrorKind::NotFound},
        {EINTR, IoErrorKind::Interrupted},
        {EAGAIN, IoErrorKind::WouldBlock},
        {EEXIST, IoErrorKind::AlreadyExists},
        {EINVAL, IoErrorKind::InvalidInput},
        {EPIPE, IoErrorKind::BrokenPipe},
        {EADDRINUSE, IoErrorKind::AddrInUse},
        {EADDRNOTAVAIL, IoErrorKind::AddrNotAvailable},
        {ECONNABORTED, IoErrorKind::ConnectionAborted},
        {ECONNRESET, IoErrorKind::ConnectionReset},
        {ENOTCONN, IoErrorKind::NotConnected},
        {ETIMEDOUT, IoErrorKind::TimedOut},
        {ECONNREFUSED, IoErrorKind::ConnectionRefused},
    };
    // Sweeping the whole range also checks zero, negative and unlisted codes: 21 (EISDIR) matches
    // no pair, so Other stays expected.
    for (int code = -300; code <= 300; ++code) {
        auto expected = IoErrorKind::Other;
        for (const auto& [errno_value, kind] : mapped)
            if (errno_value == code) expected = kind;
        EXPECT_EQ(kind_from_errno(code), expected) << code;
    }
    // The extremes lie outside the sweep and would expose a lookup that negates the code or
    // indexes a table with it.
    EXPECT_EQ(kind_from_errno(INT_MIN), IoErrorKind::Other);
    EXPECT_EQ(kind_from_errno(INT_MAX), IoErrorKind::Other);
}

TEST(IoError, DescribesAnOsErrorByItsCodeKindAndSystemText)
{
    struct Case {
        int code;
        const char* debug;
        const char* display;
    };
    // INT_MIN has no positive counterpart in int, so its digits must be produced without negating
    // it as an int.
    const Case cases[] = {
        {EISDIR, R"(Os { code: 21, kind: Other, message: "Is a directory" })", "Is a directory (os error 21)"},
        {EPIPE, R"(Os { code: 32, kind: BrokenPipe, message: "Broken pipe" })", "Broken pipe (os error 32)"},
        {EINTR, R"(Os { code: 4, kind: Interrupted, message: "Interrupted system call" })",
         "Interrupted system call (os error 4)"},
        {-1, R"(Os { code: -1, kind: Other, message: "Unknown error -1" })", "Unknown error -1 (os error -1)"},
        {INT_MIN, R"(Os { code: -2147483648, kind: Other, message: "Unknown error -2147483648" })",
         "Unknown error -2147483648 (os error -2147483648)"},
    };
    for (const auto& [code, debug, display] : cases) {
        EXPECT_EQ(debug_form(IoError::os(code)), debug);
        EXPECT_EQ(display_form(IoError::os(code)), display);
    }
}

TEST(IoError, DescribesACustomErrorByItsKindAndMessage)
{
    const auto invalid = IoError::custom(IoErrorKind::InvalidData, "stream did not contain valid UTF-8");
    EXPECT_EQ(debug_form(invalid), R"(Custom { kind: InvalidData, error: "stream did not contain valid UTF-8" })");
    EXPECT_EQ(display_form(invalid), "stream did not contain valid UTF-8");

    // The debug form shows the quotes and line feed as backslash escapes, while the display form
    // passes the message through unchanged.
    const auto quoted = IoError::custom(IoErrorKind::WriteZero, "say \"no\"\n");
    EXPECT_EQ(debug_form(quoted), R"(Custom { kind: WriteZero, error: "say \"no\"\n" })");
    EXPECT_EQ(display_form(quoted), "say \"no\"\n");
}

TEST(QuotedText, EscapesWhatWouldNotShowPlainly)
{
    // The control-character case needs its explicit length 4, since construction from a plain
    // literal would stop at the leading NUL. A precomposed U+00E9 stays as it is, but a combining
    // U+0301 after "e" is escaped, and the invalid byte FF turns into U+FFFD.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"plain ASCII ~ text!", R"("plain ASCII ~ text!")"},
        {"tab\tcr\rlf\n", R"("tab\tcr\rlf\n")"},
        {R"(back\slash "double" 'single')", R"("back\\slash \"double\" \'single\'")"},
        {std::string("\0\x01\x1B\x7F", 4), R"("\u{0}\u{1}\u{1b}\u{7f}")"},
        {"caf\u00E9 \u00B0 \u3000 \U0001F600", "\"caf\u00E9 \u00B0 \u3000 \U0001F600\""},
        {"e\u0301 \u0085 \u200B \uFEFF \u2028", R"("e\u{301} \u{85} \u{200b} \u{feff} \u{2028}")"},
        {"\U000E0001 \U0010FFFF", R"("\u{e0001} \u{10ffff}")"},
        {"bad \xFF byte", "\"bad \uFFFD byte\""},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(quoted_text(text), quoted);
}

TEST(OsErrorText, GivesTheSystemTextOfTheDefaultLocale)
{
    // A C++ program starts in the "C" locale, which gives these English texts unless something
    // calls setlocale first.
    EXPECT_EQ(os_error_text(ENOENT), "No such file or directory");
    EXPECT_EQ(os_error_text(0), "Success");
    EXPECT_EQ(os_error_text(100000), "Unknown error 100000");
}

} // namespace
} // namespace tempconv
