// A program that runs the process frame around small pieces of work of its own,
// chosen by the first argument, to show the frame's ends without the console.

#include "failure_report.hpp"
#include "unmeetable_request.hpp"
#include <tempconv/panic.hpp>
#include <tempconv/frame.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <signal.h>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

volatile bool forever = true;

[[gnu::noinline]] void innermost_step() { tempconv::raise_panic("probe failure"); }

[[gnu::noinline]] void middle_step()
{
    innermost_step();
    forever = true; // keeps the call from being a tail call
}

[[gnu::noinline]] void nested_panic()
{
    middle_step();
    forever = true;
}

[[gnu::noinline]] void descend_then_panic(int depth)
{
    if (depth == 0 && forever) tempconv::raise_panic("deep failure");
    if (depth > 0) descend_then_panic(depth - 1);
    forever = true;
}

void deep_panic() { descend_then_panic(150); }

[[gnu::noinline]] unsigned recurse(unsigned depth)
{
    volatile char frame_filler[64];
    frame_filler[0] = static_cast<char>(depth);
    return forever ? recurse(depth + 1) + frame_filler[0] : 0;
}

void overflow_stack() { recurse(0); }

// Frames that are touched only at their top, just below the frame above: the
// stack's mapping grows by a frame at each call while only a page of it
// becomes resident, so that limits of gigabytes are reached in a test's time
// and memory. A frame stays well within the kernel's guard gap.
[[gnu::noinline]] unsigned recurse_sparsely(unsigned depth)
{
    volatile char frame_filler[256 << 10];
    frame_filler[sizeof frame_filler - 1] = static_cast<char>(depth);
    return forever ? recurse_sparsely(depth + 1) + frame_filler[sizeof frame_filler - 1] : 0;
}

void overflow_stack_sparsely() { recurse_sparsely(0); }

std::uintptr_t page_size() { return static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)); }

// Under an unlimited stack limit only the mapping below the stack stops it
// growing; one placed within reach lets an overflow happen in a test's time.
void map_page_below_stack(std::uintptr_t distance)
{
    const char here = 0;
    const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(&here) - distance) / page_size() * page_size();
    void* page = ::mmap(reinterpret_cast<void*>(at), page_size(), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (page == MAP_FAILED) std::abort();
}

// The mapping made by the work, long after start-up.
void overflow_near_later_mapping()
{
    map_page_below_stack(std::uintptr_t{64} << 20);
    overflow_stack_sparsely();
}

// The heap's top page, made read-only so that writing to it faults. Under an
// unlimited stack limit the heap is the mapping just below the stack's reach.
volatile char* read_only_heap_top = nullptr;

void protect_heap_top()
{
    const auto start = reinterpret_cast<std::uintptr_t>(::sbrk(static_cast<intptr_t>(2 * page_size())));
    const std::uintptr_t heap_end = (start + 3 * page_size() - 1) / page_size() * page_size();
    read_only_heap_top = reinterpret_cast<char*>(heap_end - page_size());
    if (::mprotect(const_cast<char*>(read_only_heap_top), page_size(), PROT_READ) != 0) std::abort();
}

void write_heap_top() { *read_only_heap_top = 1; }

void touch_null()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

void* volatile kept_allocation;
volatile std::size_t huge_size = frame_test::unmeetable_request;

void allocate_huge() { kept_allocation = new char[huge_size]; }

// A caller that asks for memory without exceptions copes with none.
void allocate_huge_without_exceptions()
{
    kept_allocation = new (std::nothrow) char[huge_size];
    if (kept_allocation != nullptr) tempconv::raise_panic("a nothrow request that cannot be met gave memory");
}

void quiet() {}

void ignore_output() noexcept {}

void write_held_output() noexcept
{
    constexpr std::string_view held = "held output\n";
    [[maybe_unused]] auto written = ::write(STDOUT_FILENO, held.data(), held.size());
}

// The frame is to keep a signal stack that the process already has.
alignas(16) char own_signal_stack[65536];

void set_own_signal_stack()
{
    stack_t stack{};
    stack.ss_sp = own_signal_stack;
    stack.ss_size = sizeof own_signal_stack;
    if (::sigaltstack(&stack, nullptr) != 0) std::abort();
}

void overflow_on_own_signal_stack()
{
    stack_t current{};
    ::sigaltstack(nullptr, &current);
    if (current.ss_sp != own_signal_stack) tempconv::raise_panic("signal stack replaced");
    recurse(0);
}

void report_a_panic()
{
    try {
        tempconv::raise_panic("reported twice");
    } catch (const tempconv::Panic& panic) {
        tempconv::write_failure_report(panic, tempconv::whole_stack);
    }
}

// Two panics reported in one process, with the setting changed between.
int report_twice()
{
    report_a_panic();
    ::setenv("TEMPCONV_BACKTRACE", "full", 1);
    report_a_panic();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    tempconv::ProcessWork work{quiet, ignore_output};
    if (mode == "nested-panic")
        work = {nested_panic, ignore_output};
    else if (mode == "deep-panic")
        work = {deep_panic, ignore_output};
    else if (mode == "held-output")
        work = {nested_panic, write_held_output};
    else if (mode == "overflow")
        work = {overflow_stack, ignore_output};
    else if (mode == "sparse-overflow")
        work = {overflow_stack_sparsely, ignore_output};
    else if (mode == "overflow-near-later-mapping")
        work = {overflow_near_later_mapping, ignore_output};
    else if (mode == "overflow-near-mapping") {
        map_page_below_stack(std::uintptr_t{16} << 20);
        work = {overflow_stack, ignore_output};
    } else if (mode == "heap-fault") {
        protect_heap_top();
        work = {write_heap_top, ignore_output};
    } else if (mode == "overflow-own-signal-stack") {
        set_own_signal_stack();
        work = {overflow_on_own_signal_stack, ignore_output};
    } else if (mode == "null")
        work = {touch_null, ignore_output};
    else if (mode == "huge-allocation")
        work = {allocate_huge, ignore_output};
    else if (mode == "huge-nothrow-allocation")
        work = {allocate_huge_without_exceptions, ignore_output};
    else if (mode == "report-twice")
        return report_twice();
    return tempconv::run_process(work);
}
