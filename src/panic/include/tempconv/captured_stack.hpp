#pragma once
// The call stack of the place that raised a panic, taken as raw code
// addresses while that stack still exists. Naming the functions is left to
// the failure report, which needs it only when a backtrace is asked for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tempconv {

struct StackFrame {
    std::uintptr_t return_address = 0; // where the frame goes on; 0 for none
};

class CapturedStack {
public:
    // Room for the longest listing a report shows, the panic machinery above
    // it, and one frame more to tell that the stack went on.
    static constexpr std::size_t capacity = 128;

    // The frames of the calling thread, innermost first, beginning with the
    // function that calls this. Allocates nothing.
    static CapturedStack of_caller() noexcept;

    std::span<const StackFrame> frames() const noexcept { return {frames_.data(), count_}; }
    // Whether the stack went on beyond the frames kept.
    bool truncated() const noexcept { return truncated_; }

private:
    std::array<StackFrame, capacity> frames_{};
    std::size_t count_ = 0;
    bool truncated_ = false;

    friend struct StackWalk;
};

} // namespace tempconv
