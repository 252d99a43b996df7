#include "stack_overflow_guard.hpp"

#include "error_output.hpp"
#include "fatal_error.hpp"
#include "main_thread.hpp"
#include "memory_map.hpp"
#include "signal_delivery.hpp"
#include "stack_reach.hpp"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace tempconv {
namespace {

// Room the handler needs beyond the frame the kernel puts on the signal stack,
// its reading of /proc/self/maps included.
constexpr std::size_t handler_room = 4096;

// Set before the handlers exist, only read by them.
StackReach main_stack;

// The handlers run on this stack, since an overflowed stack has no room left.
bool ensure_signal_stack(std::size_t page) noexcept
{
    stack_t current;
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return true;
    const std::size_t size = page_above(signal_stack_bytes(handler_room), page);
    void* mapping =
        ::mmap(nullptr, page + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return false;
    // A page of its own below it, so that a handler that overruns it faults
    // instead of writing over other memory.
    ::mprotect(mapping, page, PROT_NONE);
    stack_t signal_stack{};
    signal_stack.ss_sp = static_cast<char*>(mapping) + page;
    signal_stack.ss_size = size;
    if (::sigaltstack(&signal_stack, nullptr) == 0) return true;
    ::munmap(mapping, page + size);
    return false;
}

// What is true now: the stack's bottom as /proc shows it, read only for a
// fault the kernel raised, and the interrupted code's stack pointer.
bool is_main_stack_overflow(const siginfo_t& info, const void* context) noexcept
{
    // Only a fault the kernel raised has a meaningful address.
    if (info.si_code <= 0) return false;
    const MemoryFault fault{reinterpret_cast<std::uintptr_t>(info.si_addr), interrupted_stack_pointer(context),
                            accessible_run_down_from(main_stack.top)};
    return is_stack_overflow(main_stack, fault);
}

void on_memory_fault(int signal, siginfo_t* info, void* context)
{
    if (is_main_stack_overflow(*info, context)) {
        FatalLine line;
        line.add("\nthread '").add(main_thread_name).add("' has overflowed its stack\n").write();
        fatal_runtime_error("stack overflow");
    }
    // Not ours to report: the signal, blocked while this handler runs, is
    // delivered again on return and now ends the process by its default.
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal, &default_action, nullptr);
    ::raise(signal);
}

void handle_on_signal_stack(int signal) noexcept
{
    struct sigaction action {};
    action.sa_sigaction = on_memory_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void install_stack_overflow_guard() noexcept
{
    const auto reach = find_stack_reach();
    if (!reach || !ensure_signal_stack(reach->page)) return;
    main_stack = *reach;
    handle_on_signal_stack(SIGSEGV);
    handle_on_signal_stack(SIGBUS);
}

} // namespace tempconv
