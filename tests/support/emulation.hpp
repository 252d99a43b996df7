#pragma once
// Whether the tests run under a processor emulator (a cross build, run under
// qemu-user), and how a program of the build is started there. The cross
// builds say so explicitly (TEMPCONV_EMULATOR, the emulator's command). Under
// emulation the emulator, not the kernel, lays out the program's stack and
// answers ptrace, so the tests that watch the kernel's own handling of a
// native process skip there, saying why.

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

#ifdef TEMPCONV_EMULATOR
inline constexpr std::string_view emulator_command = TEMPCONV_EMULATOR;
#else
inline constexpr std::string_view emulator_command{};
#endif

inline constexpr bool under_emulation = !emulator_command.empty();

// The command that starts program: the program itself, or the emulator's
// words (separated by spaces) followed by the program.
std::vector<std::string> command_starting(const std::string& program);

// Standard error without the notice that qemu-user adds of its own when the
// program dies of a signal ("qemu: uncaught target signal 6 (Aborted) - core
// dumped"): it is the emulator's, not the program's.
std::string without_emulator_notice(std::string error_text);

} // namespace test_support
