#pragma once
// Starting the program as a child that holds the given descriptors as its
// standard input, output and error, as a shell would start it.

#include "child_process.hpp"

#include <array>
#include <string>
#include <vector>
#include <sys/types.h>

namespace test_support {

// The null-ended array of pointers to texts that execv and execve take; the
// texts must outlive it.
std::vector<char*> pointers_to(std::vector<std::string>& texts);

pid_t start_child(const std::string& program, const ChildSetup& setup, const std::array<int, 3>& standard_descriptors);

} // namespace test_support
