// tempconv on a real pseudo-terminal, typed at as a person would: answers
// with spaces, Enter, a typing error mended with backspace by the terminal's
// own line editing, a wrong scale, and at last the end-of-input key at the
// start of a line, which ends the program with status 0. The screen, program
// output and terminal echo together, is read back and checked.

#include "child_start.hpp"
#include "emulation.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view welcome = "Welcome to Vorla's Temperature Converter! 0u0!\r\n";
constexpr std::string_view scale_prompt = "Please enter a scale to convert from- Farenheit (F) or Celsius (C)\r\n";
constexpr std::string_view temperature_prompt = "Please enter a temperature\r\n";
constexpr std::string_view unrecognised_scale = "No recognised scale, please try again\r\n";

constexpr char enter = '\r';     // what the Enter key sends
constexpr char backspace = 0x7F; // what the Backspace key sends
constexpr char end_of_input = 0x04;

// A terminal as a login shell leaves it: canonical line editing with echo,
// Enter read as a line feed, line feeds shown as CR LF.
termios person_terminal()
{
    termios settings{};
    settings.c_iflag = ICRNL | IUTF8;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_cflag = CS8 | CREAD;
    settings.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG;
    settings.c_cc[VERASE] = backspace;
    settings.c_cc[VEOF] = end_of_input;
    settings.c_cc[VINTR] = 0x03;
    settings.c_cc[VMIN] = 1;
    cfsetispeed(&settings, B38400);
    cfsetospeed(&settings, B38400);
    return settings;
}

class TerminalSession {
public:
    explicit TerminalSession(const char* program)
    {
        std::vector<std::string> command = test_support::command_starting(program);
        std::vector<char*> arguments = test_support::pointers_to(command);
        termios settings = person_terminal();
        winsize size{24, 80, 0, 0};
        child_ = forkpty(&terminal_, nullptr, &settings, &size);
        if (child_ == 0) {
            unsetenv("TEMPCONV_BACKTRACE");
            execv(arguments.front(), arguments.data());
            _exit(127);
        }
    }

    ~TerminalSession()
    {
        if (child_ > 0 && !reaped_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (terminal_ >= 0) close(terminal_);
    }

    bool started() const { return child_ > 0; }

    void type(std::string_view keys)
    {
        for (char key : keys) ASSERT_EQ(write(terminal_, &key, 1), 1);
    }

    // Reads the screen until text appears on it after what earlier waits
    // have seen; false if it does not within a generous time (a hang, not a
    // speed check).
    bool wait_for(std::string_view text)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::size_t found;
        while ((found = screen.find(text, seen_)) == std::string::npos) {
            if (!read_some(deadline)) return false;
        }
        seen_ = found + text.size();
        return true;
    }

    // Reads the rest of the screen, until the program has closed the terminal.
    void read_to_end()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (read_some(deadline)) {}
    }

    // The program's wait status, once it has ended.
    int wait_status()
    {
        int status = 0;
        waitpid(child_, &status, 0);
        reaped_ = true;
        return status;
    }

    std::string screen;

private:
    bool read_some(std::chrono::steady_clock::time_point deadline)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{terminal_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char bytes[512];
        ssize_t count = read(terminal_, bytes, sizeof bytes);
        if (count <= 0) return false; // EIO once the program has closed its side
        screen.append(bytes, static_cast<std::size_t>(count));
        return true;
    }

    std::size_t seen_ = 0;
    int terminal_ = -1;
    pid_t child_ = -1;
    bool reaped_ = false;
};

std::string concatenated(std::initializer_list<std::string_view> pieces)
{
    std::string all;
    for (std::string_view piece : pieces) all += piece;
    return all;
}

TEST(TerminalSession, ConvertsWhatAPersonTypesAndEndsAtEndOfInput)
{
    TerminalSession session(TEMPCONV_PROGRAM);
    ASSERT_TRUE(session.started());

    ASSERT_TRUE(session.wait_for(scale_prompt)) << session.screen;
    session.type("  F  \r");
    ASSERT_TRUE(session.wait_for(temperature_prompt)) << session.screen;
    session.type(std::string{'2', '1', 'x', backspace, '2', enter});
    ASSERT_TRUE(session.wait_for(scale_prompt)) << session.screen;
    session.type("K\r");
    ASSERT_TRUE(session.wait_for(unrecognised_scale)) << session.screen;
    ASSERT_TRUE(session.wait_for(scale_prompt)) << session.screen;
    session.type("C\r");
    ASSERT_TRUE(session.wait_for(temperature_prompt)) << session.screen;
    session.type(" 37 \r");
    ASSERT_TRUE(session.wait_for(scale_prompt)) << session.screen;
    session.type(std::string{end_of_input});
    session.read_to_end();

    // The echo of each answer follows its prompt; backspace is echoed as
    // "\b \b", rubbing out the x.
    EXPECT_EQ(session.screen, concatenated({welcome, scale_prompt, "  F  \r\n", temperature_prompt, "21x\b \b2\r\n",
                                            "Your new temperature is 100 degrees \u00B0C\r\n", scale_prompt, "K\r\n",
                                            unrecognised_scale, scale_prompt, "C\r\n", temperature_prompt, " 37 \r\n",
                                            "Your new temperature is 98.6 degrees \u00B0F\r\n", scale_prompt}));
    int status = session.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
