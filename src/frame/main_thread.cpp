#include "main_thread.hpp"

#include <pthread.h>

namespace tempconv {

void name_main_thread() noexcept
{
    // Only a name longer than 15 bytes can fail, and this one is not.
    pthread_setname_np(pthread_self(), main_thread_name);
}

} // namespace tempconv
