#include "stack_reach.hpp"

#include "program_path.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tempconv {
namespace {

std::uintptr_t page_size() noexcept { return static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)); }

// The kernel's command line, as far as it fits; empty without /proc.
std::string_view read_kernel_command_line(std::span<char> room) noexcept
{
    const int descriptor = ::open("/proc/cmdline", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return {};
    ssize_t count;
    do count = ::read(descriptor, room.data(), room.size());
    while (count < 0 && errno == EINTR);
    ::close(descriptor);
    return {room.data(), count > 0 ? static_cast<std::size_t>(count) : 0};
}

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

std::uintptr_t page_above(std::uintptr_t address, std::uintptr_t page) noexcept
{
    return (address + page - 1) / page * page;
}

std::uintptr_t guard_gap_pages(std::string_view command_line) noexcept
{
    constexpr std::string_view setting = "stack_guard_gap=";
    std::uintptr_t pages = 256;
    while (!command_line.empty()) {
        const std::size_t end = std::min(command_line.find_first_of(" \n"), command_line.size());
        const std::string_view word = command_line.substr(0, end);
        command_line.remove_prefix(std::min(end + 1, command_line.size()));
        if (word == "--") break; // the rest is for init
        if (!word.starts_with(setting)) continue;
        // As the kernel reads it: the digits at the start, the last setting winning.
        std::uintptr_t value = 0;
        std::from_chars(word.data() + setting.size(), word.data() + word.size(), value);
        pages = value;
    }
    return pages;
}

std::optional<StackReach> find_stack_reach() noexcept
{
    const auto on_stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    StackReach reach;
    reach.limit = stack_limit();
    reach.page = page_size();
    std::array<char, 4096> command_line;
    reach.guard_gap = guard_gap_pages(read_kernel_command_line(command_line)) * reach.page;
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
    // An overflow faults within a gap's width below that address; a page at
    // least, should the kernel keep no gap.
    const std::uintptr_t width = std::max(gap, reach.page);
    return {lowest > width ? lowest - width : 0, lowest};
}

std::uintptr_t current_heap_end(const StackReach& reach) noexcept
{
    // The system call, unlike sbrk, is safe in a signal handler.
    return page_above(static_cast<std::uintptr_t>(::syscall(SYS_brk, 0)), reach.page);
}

} // namespace tempconv
