/*
 * Derives an adjustable, program-wide byte budget from the system's page count and page size.
 */
#include "files/memory_budget.h"

#include <unistd.h>

long long halfPhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 1LL << 30;  // unknown: a modest gigabyte
    return static_cast<long long>(pages) / 2 * pageSize;
}

long long& derivedArrayBudget()
{
    // Computed on the first call only; later changes persist.
    static long long budget = halfPhysicalMemory();
    return budget;
}
