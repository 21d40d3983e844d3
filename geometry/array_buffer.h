#pragma once
// Plain owned buffers of the zones: allocation that reports ERR_NO_MEMORY as an
// `errors` value, deep copies and release-and-null.
#include "geometry/zone_vocabulary.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

// A new[] buffer of n elements (value-initialised); throws ERR_NO_MEMORY when it cannot be had.
template <typename T>
T* allocArray(long long n)
{
    if (n < 0) throw ERR_NO_MEMORY;
    try {
        return new T[static_cast<std::size_t>(n)]();
    } catch (const std::bad_alloc&) {  // bad_array_new_length too
        throw ERR_NO_MEMORY;
    }
}

// A new[] buffer of n elements left unset, for one that is written whole; throws
// ERR_NO_MEMORY when it cannot be had.
template <typename T>
T* arrayToFill(long long n)
{
    if (n < 0) throw ERR_NO_MEMORY;
    try {
        return new T[static_cast<std::size_t>(n)];
    } catch (const std::bad_alloc&) {
        throw ERR_NO_MEMORY;
    }
}

// The same, owned, for a buffer that the caller fills whole, so it is not zeroed first.
template <typename T>
std::unique_ptr<T[]> bufferToFill(long long n)
{
    return std::unique_ptr<T[]>(arrayToFill<T>(n));
}

// A new copy of n elements of src, or nullptr when src is null.
template <typename T>
T* copyArray(const T* src, long long n)
{
    if (!src) return nullptr;
    T* dst = allocArray<T>(n);
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(T));
    } else {
        for (long long i = 0; i < n; ++i) dst[i] = src[i];
    }
    return dst;
}

template <typename T>
void releaseArray(T*& p)
{
    delete[] p;
    p = nullptr;
}
