#pragma once
// How far the main thread's stack can grow, as the kernel decides it. The
// stack grows down from its top on demand, by no more than the stack limit,
// and never to within the kernel's guard gap of an accessible mapping below
// it; under an unlimited limit that mapping is all that stops it. A fault
// that the kernel cannot meet by growing the stack lies just below the
// lowest address it can grow to.

#include "memory_map.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tempconv {

struct AddressRange {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0; // one past the end

    bool contains(std::uintptr_t address) const noexcept { return low <= address && address < high; }
};

struct StackReach {
    std::uintptr_t top = 0;           // one past the stack's highest byte
    std::optional<std::size_t> limit; // the stack limit; none when unlimited
    Mapping below{};                  // the mapping below the stack; empty when none is known
    std::uintptr_t page = 4096;       // the page size
    std::uintptr_t guard_gap = 0;     // the room the kernel keeps below the stack
};

// The address rounded up to a whole page.
std::uintptr_t page_above(std::uintptr_t address, std::uintptr_t page) noexcept;

// The pages the kernel keeps between a growing stack and the mapping below
// it: 256, unless its command line (/proc/cmdline) sets stack_guard_gap.
std::uintptr_t guard_gap_pages(std::string_view command_line) noexcept;

// Found at start-up, on the main thread: the stack's top and the mapping
// below it from /proc/self/maps, or without /proc from where the kernel put
// the program's path (at the very top of the stack) and the program break;
// the limit from getrlimit. None when the top cannot be found.
std::optional<StackReach> find_stack_reach() noexcept;

// Where a fault is the stack's overflow: the kernel's gap just below the
// lowest address the stack can grow to, as that stands with the program
// break at heap_end. The heap may have grown since start-up, and when it is
// the mapping below the stack it raises that lowest address as it grows.
AddressRange overflow_region(const StackReach& reach, std::uintptr_t heap_end) noexcept;

// The end of the heap now, from the program break; safe in a signal handler.
std::uintptr_t current_heap_end(const StackReach& reach) noexcept;

} // namespace tempconv
