// The stack pointer of the code a signal interrupted, read from the context
// the kernel (or the emulator) hands the handler: each processor keeps it in
// a register of its own.

#include "signal_delivery.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <optional>

namespace tempconv {
namespace {

std::optional<std::uintptr_t> interrupted_at;

void note_stack_pointer(int, siginfo_t*, void* context) { interrupted_at = interrupted_stack_pointer(context); }

TEST(SignalDelivery, TellsTheStackPointerOfTheInterruptedCode)
{
    struct sigaction action {};
    action.sa_sigaction = note_stack_pointer;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    volatile char in_caller = 0;
    const auto caller = reinterpret_cast<std::uintptr_t>(&in_caller);
    // The signal arrives within raise, whose frames lie just below this one.
    ::raise(SIGUSR1);
    ::sigaction(SIGUSR1, &before, nullptr);
    ASSERT_TRUE(interrupted_at.has_value()) << "a processor whose signal context the frame does not know";
    EXPECT_LT(*interrupted_at, caller);
    EXPECT_GT(*interrupted_at, caller - 64 * 1024);
}

} // namespace
} // namespace tempconv
