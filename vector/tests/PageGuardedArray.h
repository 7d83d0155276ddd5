#pragma once

// An array whose last element ends right where an inaccessible page begins, and whose first
// element starts right after another one: a read one element beyond either end faults.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace krn_test
{
template <typename T>
class PageGuardedArray
{
public:
    // n elements; `atEnd`: flush against the upper page (else against the lower one).
    PageGuardedArray(std::size_t n, bool atEnd) : mPage(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)))
    {
        const std::size_t bytes = n * sizeof(T);
        const std::size_t inner = (bytes + mPage - 1) / mPage * mPage;
        mSize = inner + 2 * mPage;
        void* map = mmap(nullptr, mSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            throw std::runtime_error("PageGuardedArray: mmap failed");
        mBase = static_cast<unsigned char*>(map);
        if (mprotect(mBase, mPage, PROT_NONE) != 0 || mprotect(mBase + mPage + inner, mPage, PROT_NONE) != 0)
        {
            munmap(mBase, mSize);
            throw std::runtime_error("PageGuardedArray: mprotect failed");
        }
        mData = reinterpret_cast<T*>(atEnd ? mBase + mPage + inner - bytes : mBase + mPage);
    }
    ~PageGuardedArray() { munmap(mBase, mSize); }
    PageGuardedArray(const PageGuardedArray&) = delete;
    PageGuardedArray& operator=(const PageGuardedArray&) = delete;

    T* data() { return mData; }
    void assign(const T* values, std::size_t n) { std::memcpy(mData, values, n * sizeof(T)); }

private:
    std::size_t mPage;
    std::size_t mSize = 0;
    unsigned char* mBase = nullptr;
    T* mData = nullptr;
};
} // namespace krn_test
