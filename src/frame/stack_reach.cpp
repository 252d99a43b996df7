#include "stack_reach.hpp"

#include "memory_map.hpp"
#include "program_path.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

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

// A limit beyond the address space (rlim_t may be wider than a 32-bit
// processor's addresses) limits nothing, as none does.
std::optional<std::size_t> stack_limit() noexcept
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        !std::in_range<std::size_t>(limit.rlim_cur))
        return std::nullopt;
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
    const char here = 0;
    const auto on_stack = reinterpret_cast<std::uintptr_t>(&here);
    StackReach reach;
    reach.limit = stack_limit();
    reach.page = page_size();
    std::array<char, 4096> command_line;
    reach.guard_gap = guard_gap_pages(read_kernel_command_line(command_line)) * reach.page;
    if (const auto stack = mapping_holding(on_stack)) {
        reach.top = stack->end;
        return reach;
    }
    const auto top = top_from_program_path(on_stack, reach.page);
    if (!top) return std::nullopt;
    reach.top = *top;
    return reach;
}

bool is_stack_overflow(const StackReach& reach, const MemoryFault& fault) noexcept
{
    const std::uintptr_t address = fault.address;
    // An overflow faults within the gap's width below the stack; a page at
    // least, should the kernel keep no gap.
    const std::uintptr_t width = std::max(reach.guard_gap, reach.page);
    // The lowest address the stack limit lets the stack grow to.
    const std::uintptr_t lowest =
        reach.limit && *reach.limit < reach.top ? page_above(reach.top - *reach.limit, reach.page) : 0;
    // Distances, not sums: a 32-bit stack may end within the gap's width of
    // the address space's end, where a sum would wrap around.
    if (address >= reach.top || (lowest > address && lowest - address > width)) return false;
    // A push, a call or a leaf function's scratch room lies just below the
    // stack pointer; a store into a frame just made lies above it.
    const auto near_stack_pointer = [&](std::uintptr_t pointer) {
        return address < pointer ? pointer - address <= reach.page : address - pointer < width;
    };
    if (fault.stack_pointer && !near_stack_pointer(*fault.stack_pointer)) return false;
    if (fault.stack_bottom) return address < *fault.stack_bottom && *fault.stack_bottom - address <= width;
    if (fault.stack_pointer) return true;
    return lowest > 0 && address < lowest;
}

} // namespace tempconv
