// Replaces the test program's posix_memalign with one that can put guard words after a block.
#include "ui/sketches/tests/GuardedAllocations.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
thread_local int scopes = 0;
} // namespace

GuardedAllocations::GuardedAllocations()
{
    ++scopes;
}

GuardedAllocations::~GuardedAllocations()
{
    --scopes;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps its own allocator and reports any write past a block itself.
bool GuardedAllocations::guardsIntact(const void*)
{
    return true;
}
#else
namespace
{
constexpr std::size_t guardBytes = 64;
constexpr unsigned char guardByte = 0xA5;

struct Record
{
    const void* block;
    std::size_t size;
};

// Fixed storage: recording must not allocate.
std::array<Record, 4096> records{};
std::size_t recordCount = 0;
std::mutex recordMutex;

std::size_t roundUp(std::size_t size, std::size_t alignment)
{
    return (size + alignment - 1) / alignment * alignment;
}
} // namespace

bool GuardedAllocations::guardsIntact(const void* block)
{
    const std::lock_guard lock(recordMutex);
    // The newest record first: a freed block's address may come back.
    for (std::size_t i = recordCount; i-- > 0;)
    {
        if (records[i].block != block)
            continue;
        const auto* guard = static_cast<const unsigned char*>(block) + records[i].size;
        for (std::size_t b = 0; b < guardBytes; ++b)
            if (guard[b] != guardByte)
                return false;
        return true;
    }
    return false;
}

extern "C" int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    const bool guarded = scopes > 0;
    const std::size_t total = roundUp((size == 0 ? 1 : size) + (guarded ? guardBytes : 0), alignment);
    void* block = std::aligned_alloc(alignment, total);
    if (block == nullptr)
        return ENOMEM;
    if (guarded)
    {
        std::memset(static_cast<unsigned char*>(block) + size, guardByte, guardBytes);
        const std::lock_guard lock(recordMutex);
        if (recordCount < records.size())
            records[recordCount++] = {block, size};
    }
    *out = block;
    return 0;
}
#endif
