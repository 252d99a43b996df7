#pragma once
// The descriptors a child starts with as standard input, output and error,
// and the ends of them that stay with the test.

#include "child_process.hpp"

#include <array>

namespace test_support {

constexpr int closed = -1;

// Throws with errno's meaning when ok is false.
void check(bool ok, const char* what);
void close_if_open(int& descriptor);

struct ParentEnds {
    int input_writer = closed;
    int output_reader = closed;
    int error_reader = closed;
};

// child[n] is to become descriptor n of the child, or closed.
struct ChildEnds {
    std::array<int, 3> child{closed, closed, closed};
    ParentEnds parent;
};

ChildEnds open_child_ends(const ChildSetup& setup);
// The parent's copies of the child's ends, once the child holds its own.
void close_child_side(ChildEnds& ends);

} // namespace test_support
