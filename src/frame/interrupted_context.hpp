#pragma once
// What a signal handler can learn of the code that the signal interrupted,
// from the context the kernel hands it. Safe in a signal handler.

#include <cstdint>
#include <optional>

namespace tempconv {

// The stack pointer of the interrupted code; none on a processor this
// program does not know the context of.
std::optional<std::uintptr_t> interrupted_stack_pointer(const void* signal_context) noexcept;

} // namespace tempconv
