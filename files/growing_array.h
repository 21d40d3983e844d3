#pragma once
// An append-only array for data whose final size a reader learns only at the end of the
// file. It grows by remapping its pages, so it never copies itself and never holds two full
// copies, and it hands its contents to an exact-size new[] array (the form zones own) while
// giving its own pages back block by block. A reader's peak memory so stays close to the
// size of the arrays it builds.
#include "geometry/zone_vocabulary.h"

#include <cstddef>
#include <new>
#include <type_traits>

class PageBuffer {
public:
    PageBuffer() = default;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer();

    // Room for at least `bytes` in all; throws ERR_NO_MEMORY.
    void reserve(size_t bytes);
    char* data() const { return data_; }
    // Copies the first `bytes` into `out` and releases the pages.
    void moveTo(char* out, size_t bytes);

private:
    char* data_ = nullptr;
    size_t mapped_ = 0;
};

template <typename T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T>, "copied as bytes");

public:
    long long size() const { return static_cast<long long>(size_); }
    const T* data() const { return reinterpret_cast<const T*>(pages_.data()); }

    void push(T value)
    {
        if (size_ == capacity_) grow();
        reinterpret_cast<T*>(pages_.data())[size_++] = value;
    }

    // A new[] array of exactly size() elements, or nullptr when empty; the buffer is empty
    // afterwards. Throws ERR_NO_MEMORY.
    T* takeExact()
    {
        if (size_ == 0) return nullptr;
        T* out;
        try {
            out = new T[size_];  // left unwritten, so its pages come in only as they fill
        } catch (const std::bad_alloc&) {
            throw ERR_NO_MEMORY;
        }
        pages_.moveTo(reinterpret_cast<char*>(out), size_ * sizeof(T));
        size_ = capacity_ = 0;
        return out;
    }

private:
    void grow()
    {
        const size_t capacity = capacity_ ? capacity_ * 2 : 1024;
        pages_.reserve(capacity * sizeof(T));
        capacity_ = capacity;
    }

    PageBuffer pages_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
