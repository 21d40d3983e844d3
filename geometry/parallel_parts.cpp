#include "geometry/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {
std::atomic<int> chosenThreads{0};
// Set while a thread runs parts of a parallel call: parts that split again run inline, so
// the threads never multiply.
thread_local bool insideParts = false;

int defaultThreads()
{
    const unsigned int cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}
}  // namespace

int workThreads()
{
    const int n = chosenThreads.load();
    return n > 0 ? n : defaultThreads();
}

void setWorkThreads(int n) { chosenThreads.store(std::max(n, 0)); }

void runParts(long long parts, const std::function<void(long long)>& part)
{
    if (parts <= 0) return;
    const long long threads = insideParts ? 1 : std::min<long long>(workThreads(), parts);
    if (threads <= 1) {
        for (long long p = 0; p < parts; ++p) part(p);
        return;
    }
    std::atomic<long long> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first;
    std::mutex firstLock;
    const auto work = [&] {
        insideParts = true;
        for (long long p = next++; p < parts && !failed; p = next++) {
            try {
                part(p);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(firstLock);
                if (!first) first = std::current_exception();
                failed = true;
            }
        }
        insideParts = false;
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    try {
        for (long long t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers than asked: the calling thread and those started do the rest.
    }
    work();
    for (std::thread& t : helpers) t.join();
    if (first) std::rethrow_exception(first);
}
