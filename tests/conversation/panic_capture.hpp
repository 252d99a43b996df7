#pragma once
// What a panic raised by a piece of code said and where.

#include <tempconv/panic.hpp>

#include <gtest/gtest.h>

#include <string>

namespace tempconv::testing {

struct RaisedPanic {
    std::string message;
    SourceLocation location;
};

// The panic that action raises; fails the test if it raises none.
template <class Action>
RaisedPanic panic_of(Action action)
{
    try {
        action();
    } catch (const Panic& panic) {
        return {panic.message(), panic.location()};
    }
    ADD_FAILURE() << "no panic was raised";
    return {};
}

} // namespace tempconv::testing
