#pragma once
// Work that splits into independent parts, run on a few threads. The calling thread takes
// parts too and returns only when every part is done, so no work outlives the call. Each
// part writes only its own outputs, so the result does not depend on the number of threads.
#include <algorithm>
#include <functional>

// Threads the parts may use; 1 runs everything on the calling thread. The default is the
// machine's cores, at most 8.
int workThreads();
// n < 1 restores the default.
void setWorkThreads(int n);

// Calls part(p) for every p in [0, parts), in any order and at once; inside a part, a
// further call runs its parts on that part's thread. After the first part
// that throws, the parts not yet started are skipped; that exception is rethrown once all
// running parts are done.
void runParts(long long parts, const std::function<void(long long)>& part);

// Calls range(begin, end) over [0, n) in consecutive pieces of `grain` items (the last one
// shorter), through runParts.
template <typename Range>
void runRanges(long long n, long long grain, Range range)
{
    runParts((n + grain - 1) / grain, [&](long long p) { range(p * grain, std::min(n, (p + 1) * grain)); });
}
