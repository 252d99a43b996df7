#pragma once
// Names for code addresses, taken from the program's own symbol table and
// debug information. They are read only when a listing first needs them.

#include "error_output.hpp"

#include <backtrace.h>

namespace tempconv {

// The program's tables, or null when they cannot be read. The program's file
// is found through /proc, or without it by the path it was started by.
backtrace_state* program_tables() noexcept;

// Adds the function's name to line, demangled where it is a mangled C++
// name, or "<unknown>" for null.
void add_function_name(ReportLine& line, const char* name) noexcept;

} // namespace tempconv
