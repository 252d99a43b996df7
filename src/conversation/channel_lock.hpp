#pragma once
// The hold that makes each read of a line and each print atomic with respect
// to other threads. The one place the conversation asks the C library what
// it has: glibc's report of a single thread (since 2.32), without which
// every operation locks.

#include <mutex>

#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

namespace tempconv {

// Whether the process may have more than one thread. While the C library
// reports a single thread, no other thread can exist to contend, and an
// uncontended lock and unlock would cost more than a short line's whole read
// or write; the C library's own streams skip their locks the same way. The
// report turns false the moment a second thread is created, never back.
// Where the C library gives no such report, every operation locks.
inline bool may_have_other_threads() noexcept
{
#if __has_include(<sys/single_threaded.h>)
    return __libc_single_threaded == 0;
#else
    return true;
#endif
}

// Holds a channel's mutex for one operation once the process may have a
// second thread. The choice is made as the operation starts: a thread started
// from within a channel's own device call would not be held off that one
// operation.
class ChannelLock {
public:
    explicit ChannelLock(std::mutex& mutex) : mutex_(may_have_other_threads() ? &mutex : nullptr)
    {
        if (mutex_ != nullptr) mutex_->lock();
    }

    ~ChannelLock()
    {
        if (mutex_ != nullptr) mutex_->unlock();
    }

    ChannelLock(const ChannelLock&) = delete;
    ChannelLock& operator=(const ChannelLock&) = delete;

private:
    std::mutex* mutex_;
};

} // namespace tempconv
