#include "signal_delivery.hpp"

#include <algorithm>
#include <csignal>
#include <ucontext.h>
#include <unistd.h>

namespace tempconv {
namespace {

// POSIX gives only the constant MINSIGSTKSZ, too small where the frame
// depends on the processor's features; glibc asks the kernel (AT_MINSIGSTKSZ)
// or the processor, and answers through _SC_MINSIGSTKSZ.
std::size_t signal_frame_bytes() noexcept
{
#ifdef _SC_MINSIGSTKSZ
    if (const long bytes = ::sysconf(_SC_MINSIGSTKSZ); bytes > 0) return static_cast<std::size_t>(bytes);
#endif
    return static_cast<std::size_t>(MINSIGSTKSZ);
}

} // namespace

// SIGSTKSZ may be a constant or, in glibc, a call to sysconf that scales with
// the frame.
std::size_t signal_stack_bytes(std::size_t handler_room) noexcept
{
    return std::max(static_cast<std::size_t>(SIGSTKSZ), signal_frame_bytes() + handler_room);
}

std::optional<std::uintptr_t> interrupted_stack_pointer(const void* signal_context) noexcept
{
    const auto& machine = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
    // Each processor keeps the stack pointer in a register of its own: the
    // general registers as the kernel saved them, numbered as its ABI does
    // (s390x r15, PowerPC r1, MIPS $29, the sp of each MIPS ABI held in 64
    // bits).
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(machine.gregs[REG_RSP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(machine.gregs[REG_ESP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(machine.sp);
#elif defined(__arm__)
    return static_cast<std::uintptr_t>(machine.arm_sp);
#elif defined(__s390x__)
    return static_cast<std::uintptr_t>(machine.gregs[15]);
#elif defined(__powerpc64__)
    return static_cast<std::uintptr_t>(machine.gp_regs[1]);
#elif defined(__mips__)
    return static_cast<std::uintptr_t>(machine.gregs[29]);
#else
    static_cast<void>(machine);
    return std::nullopt;
#endif
}

} // namespace tempconv
