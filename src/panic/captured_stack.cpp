#include <tempconv/captured_stack.hpp>

#include <unwind.h>

namespace tempconv {

struct StackWalk {
    CapturedStack& stack;
    bool skipped_walker = false;

    static _Unwind_Reason_Code visit(_Unwind_Context* context, void* walk_data)
    {
        auto& walk = *static_cast<StackWalk*>(walk_data);
        // The unwinder reports the function that started the walk first:
        // that is of_caller itself, which no listing wants. Defined in a file
        // of its own, in a build without link-time optimisation, it is never
        // inlined into a caller, so this first frame is always its own.
        if (!walk.skipped_walker) {
            walk.skipped_walker = true;
            return _URC_NO_REASON;
        }
        CapturedStack& stack = walk.stack;
        if (stack.count_ == CapturedStack::capacity) {
            stack.truncated_ = true;
            return _URC_END_OF_STACK;
        }
        int before_instruction = 0;
        const auto address = _Unwind_GetIPInfo(context, &before_instruction);
        if (address == 0) return _URC_END_OF_STACK;
        stack.frames_[stack.count_++] = {address};
        return _URC_NO_REASON;
    }
};

CapturedStack CapturedStack::of_caller() noexcept
{
    CapturedStack stack;
    StackWalk walk{stack};
    _Unwind_Backtrace(&StackWalk::visit, &walk);
    return stack;
}

} // namespace tempconv
