#include "stack_reach.hpp"

#include "program_path.hpp"

#include <algorithm>
#include <cstring>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tempconv {
namespace {

std::uintptr_t page_size() noexcept { return static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)); }

std::uintptr_t page_above(std::uintptr_t address, std::uintptr_t page) noexcept
{
    return (address + page - 1) / page * page;
}

// The kernel keeps this many pages between a growing stack and the mapping
// below it, unless its stack_guard_gap parameter says otherwise.
constexpr std::uintptr_t kernel_guard_gap_pages = 256;

std::optional<std::size_t> stack_limit() noexcept
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::size_t>(limit.rlim_cur);
}

// The kernel copies the path the program was started by to the very top of
// the stack, with one pointer's room above it.
std::optional<std::uintptr_t> top_from_program_path(std::uintptr_t on_stack, std::uintptr_t page) noexcept
{
    const char* const path = program_path();
    if (path == nullptr) return std::nullopt;
    const std::uintptr_t top = page_above(reinterpret_cast<std::uintptr_t>(path) + std::strlen(path) + 1, page);
    if (top <= on_stack) return std::nullopt;
    return top;
}

} // namespace

std::optional<StackReach> find_stack_reach() noexcept
{
    const auto on_stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    StackReach reach;
    reach.limit = stack_limit();
    reach.page = page_size();
    reach.guard_gap = kernel_guard_gap_pages * reach.page;
    if (const auto mappings = mapping_around(on_stack)) {
        reach.top = mappings->holder.end;
        reach.below = mappings->below.value_or(Mapping{});
        return reach;
    }
    const auto top = top_from_program_path(on_stack, reach.page);
    if (!top) return std::nullopt;
    reach.top = *top;
    return reach;
}

AddressRange overflow_region(const StackReach& reach, std::uintptr_t heap_end) noexcept
{
    const std::uintptr_t gap = reach.guard_gap;
    Mapping below = reach.below;
    if (heap_end < reach.top && heap_end > below.end) below = {below.start, heap_end, true};
    // The kernel lets the stack grow to within the gap of an accessible
    // mapping; an inaccessible one (a guard of someone's own) it may touch.
    std::uintptr_t lowest = below.end == 0 ? 0 : below.end + (below.accessible ? gap : 0);
    if (reach.limit && *reach.limit < reach.top)
        lowest = std::max(lowest, page_above(reach.top - *reach.limit, reach.page));
    return {lowest > gap ? lowest - gap : 0, lowest};
}

std::uintptr_t current_heap_end(const StackReach& reach) noexcept
{
    // The system call, unlike sbrk, is safe in a signal handler.
    return page_above(static_cast<std::uintptr_t>(::syscall(SYS_brk, 0)), reach.page);
}

} // namespace tempconv
