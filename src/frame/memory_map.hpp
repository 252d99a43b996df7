#pragma once
// The process's mappings as /proc/self/maps lists them, read with raw system
// calls into a fixed buffer: nothing is allocated.

#include <cstdint>
#include <optional>

namespace tempconv {

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;  // one past the last byte
    bool accessible = false; // readable, writable or executable
};

struct MappingAndBelow {
    Mapping holder;               // the mapping that holds the address
    std::optional<Mapping> below; // the highest mapping below it, if any
};

// None where /proc is not there to tell, or nothing holds the address.
std::optional<MappingAndBelow> mapping_around(std::uintptr_t address) noexcept;

} // namespace tempconv
