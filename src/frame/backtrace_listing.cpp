#include "backtrace_listing.hpp"

#include "error_output.hpp"
#include "symbol_names.hpp"

#include <backtrace.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace tempconv {
namespace {

struct Listing {
    BacktraceMode mode;
    std::size_t entries = 0;
    bool cut_short = false;
};

// Right-aligned in four columns; the limit keeps numbers to three digits.
void add_entry_number(ReportLine& line, std::size_t number) noexcept
{
    static_assert(backtrace_entry_limit <= 1000);
    constexpr std::string_view padding = "   ";
    const std::size_t digits = number >= 100 ? 3 : number >= 10 ? 2 : 1;
    line.add(padding.substr(digits - 1)).add_decimal(number).add(": ");
}

// One entry, each of its lines in one write; false once the listing is full.
bool write_entry(Listing& listing, std::uintptr_t address, const char* function, const char* file,
                 int line_number) noexcept
{
    if (listing.entries == backtrace_entry_limit) {
        listing.cut_short = true;
        return false;
    }
    ReportLine line;
    add_entry_number(line, listing.entries++);
    if (listing.mode == BacktraceMode::Full) line.add_address(address).add(" - ");
    add_function_name(line, function);
    line.add("\n").write();
    if (file != nullptr) {
        line.add("             at ").add(file).add(":").add_decimal(static_cast<unsigned>(line_number));
        line.add("\n").write();
    }
    return true;
}

bool is_mangled(const char* name) noexcept { return name != nullptr && std::string_view(name).starts_with("_Z"); }

struct FrameLookup {
    Listing& listing;
    backtrace_state* tables;
    std::uintptr_t address;   // shown in a Full listing
    std::uintptr_t call_site; // looked up
    bool counting = true;     // the first of two passes counts the functions
    int functions = 0;
    int visited = 0;
    bool found = false;
    // The place of the function that owns the code, kept while its symbol is read.
    const char* owner_name = nullptr;
    const char* owner_file = nullptr;
    int owner_line = 0;
    bool owner_written = false;
};

void on_lookup_error(void*, const char*, int) {}

void on_owner_symbol(void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t)
{
    auto& lookup = *static_cast<FrameLookup*>(data);
    lookup.owner_written = true;
    write_entry(lookup.listing, lookup.address, is_mangled(symbol) ? symbol : lookup.owner_name, lookup.owner_file,
                lookup.owner_line);
}

// The debug information leaves the namespace out of the name of a function
// with internal linkage; the symbol of the function that owns the code, as
// opposed to one inlined into it, has the qualified name.
void write_owner_entry(FrameLookup& lookup, const char* function, const char* file, int line)
{
    lookup.owner_name = function;
    lookup.owner_file = file;
    lookup.owner_line = line;
    backtrace_syminfo(lookup.tables, lookup.call_site, on_owner_symbol, on_lookup_error, &lookup);
    if (!lookup.owner_written) write_entry(lookup.listing, lookup.address, function, file, line);
}

// Called once per function at the address, the inlined ones first and the
// one that owns the code last.
int on_source_line(void* data, std::uintptr_t, const char* file, int line, const char* function)
{
    auto& lookup = *static_cast<FrameLookup*>(data);
    if (function == nullptr && file == nullptr) return 0;
    lookup.found = true;
    if (lookup.counting) {
        ++lookup.functions;
        return 0;
    }
    if (++lookup.visited == lookup.functions && !is_mangled(function))
        write_owner_entry(lookup, function, file, line);
    else
        write_entry(lookup.listing, lookup.address, function, file, line);
    return lookup.listing.cut_short ? 1 : 0;
}

// Without debug information, the symbol table may still name the function.
void on_symbol(void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t)
{
    auto& lookup = *static_cast<FrameLookup*>(data);
    lookup.found = true;
    write_entry(lookup.listing, lookup.address, symbol, nullptr, 0);
}

// False once the listing is full.
bool write_frame(Listing& listing, const StackFrame& frame) noexcept
{
    // A return address already belongs to the next statement; the call
    // itself is the byte before it.
    FrameLookup lookup{listing, program_tables(), frame.return_address, frame.return_address - 1};
    if (lookup.tables != nullptr) {
        backtrace_pcinfo(lookup.tables, lookup.call_site, on_source_line, on_lookup_error, &lookup);
        lookup.counting = false;
        if (lookup.found)
            backtrace_pcinfo(lookup.tables, lookup.call_site, on_source_line, on_lookup_error, &lookup);
        else
            backtrace_syminfo(lookup.tables, lookup.call_site, on_symbol, on_lookup_error, &lookup);
    }
    if (!lookup.found) write_entry(listing, frame.return_address, nullptr, nullptr, 0);
    return !listing.cut_short;
}

// The frames a short listing shows: neither the raiser's own frame, which
// the stack begins with, nor the outer ones. The cut goes by frame counts
// alone, so it holds however the compiler lays out or splits the functions.
std::span<const StackFrame> work_frames(const CapturedStack& stack, std::size_t outer_frames) noexcept
{
    std::span<const StackFrame> frames = stack.frames();
    // A stack kept only in part holds none of the outer frames.
    if (!stack.truncated()) frames = frames.first(frames.size() - std::min(outer_frames, frames.size()));
    return frames.subspan(std::min<std::size_t>(1, frames.size()));
}

} // namespace

void write_backtrace(const CapturedStack& stack, BacktraceMode mode, std::size_t outer_frames) noexcept
{
    write_error("stack backtrace:\n");
    Listing listing{mode};
    const bool short_listing = mode == BacktraceMode::Short;
    const std::span<const StackFrame> frames = short_listing ? work_frames(stack, outer_frames) : stack.frames();
    for (const StackFrame& frame : frames)
        if (!write_frame(listing, frame)) break;
    if (stack.truncated() || (short_listing && outer_frames > 0)) listing.cut_short = true;
    if (listing.cut_short) {
        ReportLine line;
        line.add("note: Some details are omitted, run with `").add(backtrace_setting_name);
        line.add("=full` for a verbose backtrace.\n").write();
    }
}

} // namespace tempconv
