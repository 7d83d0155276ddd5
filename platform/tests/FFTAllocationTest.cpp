#include "platform/tests/FFTApi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace fft_allocation_test {

// Transforms run on the audio thread, so they must not allocate. The C library's allocation
// functions are replaced in this program by ones that count their calls (FFTW allocates through
// them, operator new too). Sanitizers bring allocators of their own; there the count is not taken.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZEB_COUNTS_ALLOCATIONS 0
#else
#define ZEB_COUNTS_ALLOCATIONS 1
#endif

namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;
} // namespace

#if ZEB_COUNTS_ALLOCATIONS
namespace
{
void countOne()
{
    if (counting)
        ++allocations;
}
} // namespace

extern "C"
{
// The C library's own allocator, under the names it exports for replacements like these.
// NOLINTBEGIN(bugprone-reserved-identifier)
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(std::size_t size)
{
    countOne();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    countOne();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    countOne();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** p, std::size_t alignment, std::size_t size)
{
    countOne();
    *p = __libc_memalign(alignment, size);
    return *p == nullptr ? 12 : 0; // ENOMEM
}
}
#endif

namespace
{
template <class T>
class FFTAllocation : public ::testing::Test
{
};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FFTAllocation, Precisions);

// Every entry point at every length of a setup, on aligned and misaligned arrays, at unit and
// wider strides: every way a length can run.
TYPED_TEST(FFTAllocation, TransformsAllocateNothing)
{
    if (!ZEB_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    using T = TypeParam;
    using Api = FFTApi<T>;
    constexpr unsigned long maxLog2n = 16;
    constexpr std::size_t n = std::size_t{1} << maxLog2n;
    const SetupPtr<T> setup = makeSetup<T>(maxLog2n);
    std::vector<T> re(2 * n + 1, T(0.5)), im(2 * n + 1, T(-0.25)), outRe(2 * n + 1), outIm(2 * n + 1);

    counting = true;
    for (unsigned long log2n = 1; log2n <= maxLog2n; ++log2n)
        for (std::size_t offset : {0, 1})
        {
            typename Api::Split in{re.data() + offset, im.data() + offset};
            typename Api::Split out{outRe.data() + offset, outIm.data() + offset};
            for (const vplat::FFTDirection direction : {vplat::kFFTDirection_Forward, vplat::kFFTDirection_Inverse})
            {
                Api::zopt(setup.get(), &in, 1, &out, 1, nullptr, log2n, direction);
                Api::zopt(setup.get(), &out, 1, &out, 1, nullptr, log2n, direction);
                Api::zopt(setup.get(), &in, 2, &out, 2, nullptr, log2n, direction);
                Api::zropt(setup.get(), &in, 1, &out, 1, nullptr, log2n, direction);
                Api::zropt(setup.get(), &in, 2, &out, 2, nullptr, log2n, direction);
                Api::zript(setup.get(), &out, 1, nullptr, log2n, direction);
            }
        }
    counting = false;
    EXPECT_EQ(allocations, 0);
}
} // namespace

}  // namespace fft_allocation_test
