// The program's global operator new and delete. A request that cannot be met
// ends the process with a short message rather than throwing: nothing in the
// program could do better with std::bad_alloc than unwind into a report that
// itself needs memory. The nothrow forms keep their promise of returning null,
// since their callers (such as the temporary buffer of a stable sort) have
// said they can do without.

#include <tempconv/frame.hpp>

#include <cstdlib>
#include <new>

namespace {

// Tries until the memory is there or no new-handler is left to free some.
// A new-handler may throw std::bad_alloc, as the standard allows it to.
void* allocate(std::size_t size, std::size_t alignment)
{
    if (size == 0) size = 1;
    for (;;) {
        void* memory = nullptr;
        if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            memory = std::malloc(size);
        else if (::posix_memalign(&memory, alignment, size) != 0)
            memory = nullptr;
        if (memory != nullptr) return memory;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) return nullptr;
        handler();
    }
}

void* allocate_or_abort(std::size_t size, std::size_t alignment)
{
    void* memory = allocate(size, alignment);
    if (memory == nullptr) tempconv::memory_request_failed(size);
    return memory;
}

void* allocate_or_null(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

constexpr std::size_t plain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

std::size_t value_of(std::align_val_t alignment) noexcept { return static_cast<std::size_t>(alignment); }

} // namespace

void* operator new(std::size_t size) { return allocate_or_abort(size, plain); }
void* operator new[](std::size_t size) { return allocate_or_abort(size, plain); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate_or_abort(size, value_of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate_or_abort(size, value_of(alignment));
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate_or_null(size, plain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate_or_null(size, plain); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate_or_null(size, value_of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate_or_null(size, value_of(alignment));
}

// Every form above takes its memory from malloc or posix_memalign, so every
// form of delete gives it back with free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
