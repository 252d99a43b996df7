#pragma once
// How the kernel delivers a signal on this processor and C library: the room
// its frame takes on the stack the handler runs on, and what the handler can
// learn of the interrupted code from the context it is handed. What the frame
// asks the processor and the C library about signals is asked here.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tempconv {

// The size of a signal handler's own stack for a handler that needs
// handler_room beyond the kernel's frame: at least the C library's
// suggestion, and at least the least frame the kernel needs (which grows with
// the processor's register state, wide vector registers above all) with the
// room on top.
std::size_t signal_stack_bytes(std::size_t handler_room) noexcept;

// The stack pointer of the interrupted code; none on a processor whose
// context this program does not know, where a stack overflow is told from
// the stack's bottom alone. Safe in a signal handler.
std::optional<std::uintptr_t> interrupted_stack_pointer(const void* signal_context) noexcept;

} // namespace tempconv
