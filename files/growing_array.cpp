/*
 * Keeps one anonymous private mapping that grows in whole pages and is emptied from its end. data_
 * and mapped_ always describe the pages still held, so the destructor can unmap them after a
 * partial or failed step.
 */
#include "files/growing_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {
size_t pageSize()
{
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}
// With 4096-byte pages, 1 gives 4096 and 4097 gives 8192.
size_t roundUpToPage(size_t bytes) { return (bytes + pageSize() - 1) / pageSize() * pageSize(); }
constexpr size_t kReleaseBlock = size_t(1) << 20;
}  // namespace

PageBuffer::~PageBuffer()
{
    if (data_) munmap(data_, mapped_);
}

void PageBuffer::reserve(size_t bytes)
{
    if (bytes <= mapped_) return;
    const size_t size = roundUpToPage(bytes);
    void* p = data_ ? mremap(data_, mapped_, size, MREMAP_MAYMOVE)
                    : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A failed mremap leaves the old mapping intact, and the members still describe it.
    if (p == MAP_FAILED) throw ERR_NO_MEMORY;
    data_ = static_cast<char*>(p);
    mapped_ = size;
}

void PageBuffer::moveTo(char* out, size_t bytes)
{
    // From the end backwards, unmapping each copied block, so that the two arrays together
    // never hold much more than one copy.
    while (bytes > 0) {
        // munmap needs a page-aligned address, so start is rounded down; 3 MiB are copied from 2
        // MiB, 1 MiB, then 0.
        const size_t start = bytes > kReleaseBlock ? (bytes - kReleaseBlock) / pageSize() * pageSize() : 0;
        std::memcpy(out + start, data_ + start, bytes - start);
        if (start == 0) break;
        munmap(data_ + start, mapped_ - start);
        mapped_ = start;
        bytes = start;
    }
    if (data_) munmap(data_, mapped_);
    data_ = nullptr;
    mapped_ = 0;
}
