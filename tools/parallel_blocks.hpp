#pragma once
// How the verifying tools share a run among threads: the run is cut into
// numbered blocks, each thread takes the next block until none are left and
// counts into a tally of its own, and the tallies are merged once every
// thread is done, so no thread waits on another while checking.

#include <atomic>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

namespace tempconv::parallel_blocks {

// Checks blocks 0 to block_count - 1 on the given number of threads and
// returns their merged tally; check_block(block, tally) checks one block into
// the tally of the thread that took it, and is called from every thread.
template <class Tally, class CheckBlock>
Tally check_blocks_on_threads(unsigned threads, std::uint32_t block_count, CheckBlock check_block)
{
    std::atomic<std::uint32_t> next_block{0};
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned index = 0; index < threads; ++index) {
        workers.emplace_back([&, index] {
            for (std::uint32_t block; (block = next_block.fetch_add(1)) < block_count;)
                check_block(block, tallies[index]);
        });
    }
    Tally total;
    for (unsigned index = 0; index < threads; ++index) {
        workers[index].join();
        total.merge(tallies[index]);
    }
    return total;
}

// Reads a count of a tool's command line, such as the N of --threads N: the
// whole text in decimal digits, and not 0, which would check nothing.
inline bool read_count(std::string_view text, unsigned& count)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc{} && end == text.data() + text.size() && count != 0;
}

} // namespace tempconv::parallel_blocks
