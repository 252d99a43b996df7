#pragma once
// The hold that makes each read of a line and each print atomic with respect
// to other threads.

#include <mutex>
#include <sys/single_threaded.h>

namespace tempconv {

// Runs operation holding mutex, out of line, so that the path without the
// lock needs no frame for it.
template <class Operation>
[[gnu::noinline]] auto holding(std::mutex& mutex, Operation operation) -> decltype(operation())
{
    const std::lock_guard hold(mutex);
    return operation();
}

// Runs operation holding mutex, but only once the process has a second
// thread. While the C library reports a single thread, no other thread can
// exist to contend, and an uncontended lock and unlock would cost more than a
// short line's whole read or write; the C library's own streams skip their
// locks the same way. The flag turns false the moment a second thread is
// created, never back, so every operation that starts from then on locks.
// The choice is made as an operation starts: a thread started from within a
// channel's own device call would not be held off that one operation.
template <class Operation>
[[gnu::always_inline]] inline auto with_channel_lock(std::mutex& mutex, Operation operation) -> decltype(operation())
{
    if (__libc_single_threaded) return operation();
    return holding(mutex, operation);
}

} // namespace tempconv
