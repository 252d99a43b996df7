#include "interrupted_context.hpp"

#include <ucontext.h>

namespace tempconv {

std::optional<std::uintptr_t> interrupted_stack_pointer(const void* signal_context) noexcept
{
    const auto& machine = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
    // Each processor keeps the stack pointer in a register of its own.
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(machine.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(machine.sp);
#elif defined(__s390x__)
    return static_cast<std::uintptr_t>(machine.gregs[15]);
#else
    static_cast<void>(machine);
    return std::nullopt;
#endif
}

} // namespace tempconv
