#pragma once
// The hold that makes each read of a line and each print atomic with respect
// to other threads.

#include <mutex>
#include <sys/single_threaded.h>

namespace tempconv {

// Whether an operation of a channel must hold the channel's mutex: only once
// the process has a second thread. While the C library reports a single
// thread, no other thread can exist to contend, and an uncontended lock and
// unlock would cost more than a short line's whole read or write; the C
// library's own streams skip their locks the same way. The flag turns false
// the moment a second thread is created, never back, so every operation that
// starts from then on locks. The choice is made as an operation starts: a
// thread started from within a channel's own device call would not be held
// off that one operation.
inline bool needs_channel_lock() noexcept { return __libc_single_threaded == 0; }

// Holds a channel's mutex for one operation where it needs it.
class ChannelLock {
public:
    explicit ChannelLock(std::mutex& mutex) : mutex_(needs_channel_lock() ? &mutex : nullptr)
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
