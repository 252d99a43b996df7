#pragma once
// How far the main thread's stack can grow, and whether a memory fault is
// its failing to grow. The stack grows down from its top on demand; the
// kernel refuses when the stack limit is reached, when the new bottom would
// come within its guard gap of an accessible mapping below (made at any
// time), when the address-space limit is reached or when its memory
// accounting has no room left. Whatever refused, the fault lies below the
// stack's lowest mapped byte by no more than the gap, and at or just below
// the stack pointer of the access that made it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv {

struct StackReach {
    std::uintptr_t top = 0;           // one past the stack's highest byte
    std::optional<std::size_t> limit; // the stack limit; none when unlimited
    std::uintptr_t page = 4096;       // the page size
    std::uintptr_t guard_gap = 0;     // the room the kernel keeps below the stack
};

// What is known at a fault, beyond the stack's reach found at start-up.
struct MemoryFault {
    std::uintptr_t address = 0;                  // of the access that faulted
    std::optional<std::uintptr_t> stack_pointer; // of the interrupted code, where known
    std::optional<std::uintptr_t> stack_bottom;  // the stack's lowest mapped byte now, where known
};

// The address rounded up to a whole page.
std::uintptr_t page_above(std::uintptr_t address, std::uintptr_t page) noexcept;

// The pages the kernel keeps between a growing stack and the mapping below
// it: 256, unless its command line (/proc/cmdline) sets stack_guard_gap.
std::uintptr_t guard_gap_pages(std::string_view command_line) noexcept;

// Found at start-up, on the main thread: the stack's top from /proc/self/maps,
// or without /proc from where the kernel put the program's path (at the very
// top of the stack); the limit from getrlimit. None when the top cannot be
// found.
std::optional<StackReach> find_stack_reach() noexcept;

// Whether the fault is the stack's failing to grow. The stack's bottom
// decides where it is known and the stack pointer confirms; without the
// bottom the stack pointer decides, and with neither only the stack limit.
bool is_stack_overflow(const StackReach& reach, const MemoryFault& fault) noexcept;

} // namespace tempconv
