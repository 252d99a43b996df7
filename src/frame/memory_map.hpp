#pragma once
// The process's mappings as /proc/self/maps lists them, read with raw system
// calls into a small buffer on the stack: nothing is allocated, and both
// readings are safe in a signal handler. Without /proc they give none.

#include <cstdint>
#include <optional>

namespace tempconv {

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;  // one past the last byte
    bool accessible = false; // readable, writable or executable
};

// The mapping that holds address, if any.
std::optional<Mapping> mapping_holding(std::uintptr_t address) noexcept;

// The lowest address of the accessible mappings that follow one another
// without a hole up to end, if one of them ends there: for the main stack,
// its lowest mapped byte, below which it grows.
std::optional<std::uintptr_t> accessible_run_down_from(std::uintptr_t end) noexcept;

} // namespace tempconv
