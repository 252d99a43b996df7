#pragma once
// Names for code addresses, taken from the program's own symbol table and
// debug information. They are read only when a listing first needs them.

#include <backtrace.h>

namespace tempconv {

// The program's tables, or null when they cannot be read.
backtrace_state* program_tables() noexcept;

// Writes the function's name to standard error, demangled where it is a
// mangled C++ name, or "<unknown>" for null.
void write_function_name(const char* name) noexcept;

} // namespace tempconv
