// The control-register operations and the denormal guard.
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNDazFtzSentry.h"
#include "vector/kernels/KRNSSE41.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <limits>
#include <utility>
#include <vector>

namespace denormal_guard_tests {

namespace
{
constexpr unsigned int kDAZ = 0x40, kFTZ = 0x8000;
// Round toward zero and the divide-by-zero flag: bits a guard must leave alone.
constexpr unsigned int kOtherBits = 0x6000 | 0x4;
// The sticky exception flags, which the arithmetic inside a test may raise.
constexpr unsigned int kStickyFlags = 0x3F;

unsigned int controlBits()
{
    return _mm_getcsr() & ~kStickyFlags;
}

// Restores the thread's MXCSR however a test ends.
class CsrRestorer
{
public:
    CsrRestorer() : mSaved(_mm_getcsr()) {}
    ~CsrRestorer() { _mm_setcsr(mSaved); }

private:
    unsigned int mSaved;
};

// Results computed at run time under the thread's current MXCSR.
float denormalTimesOne()
{
    volatile float denormal = std::numeric_limits<float>::denorm_min() * 4;
    volatile float one = 1.0f;
    return denormal * one;
}

// The kernels' vector part and tail alike: a denormal times one.
bool kernelFlushesDenormals()
{
    const float denormal = std::numeric_limits<float>::denorm_min() * 4;
    std::vector<float> x(19, denormal), out(19, -1.0f);
    vKRN_activeSIMD->vsMul(x.data(), 1.0f, out.data(), 19);
    for (float v : out)
        if (v != 0.0f)
            return false;
    return true;
}

float underflowingProduct()
{
    volatile float small = std::numeric_limits<float>::min();
    volatile float half = 0.5f;
    return small * half;
}

TEST(DenormalGuard, SetsBothModesInsideAndRestoresTheExactPreviousValue)
{
    CsrRestorer restore;
    const unsigned int before = (_mm_getcsr() & ~(kDAZ | kFTZ)) | kOtherBits;
    _mm_setcsr(before);
    ASSERT_NE(denormalTimesOne(), 0.0f);
    ASSERT_NE(underflowingProduct(), 0.0f);
    ASSERT_FALSE(kernelFlushesDenormals());
    {
        vKRN_dazftzSentry guard;
        EXPECT_EQ(controlBits(), (before | kDAZ | kFTZ) & ~kStickyFlags) << "nothing but the two modes changes";
        EXPECT_EQ(denormalTimesOne(), 0.0f) << "denormal input not treated as zero";
        EXPECT_EQ(underflowingProduct(), 0.0f) << "denormal result not flushed";
        EXPECT_TRUE(kernelFlushesDenormals());
        {
            vKRN_dazftzSentry nested;
            EXPECT_EQ(controlBits(), (before | kDAZ | kFTZ) & ~kStickyFlags);
        }
        EXPECT_EQ(controlBits(), (before | kDAZ | kFTZ) & ~kStickyFlags)
            << "a nested guard must not clear the outer one's modes";
    }
    // Sticky flags raised inside may remain; everything else is as before.
    EXPECT_EQ(controlBits(), before & ~kStickyFlags);
    EXPECT_NE(denormalTimesOne(), 0.0f);
    EXPECT_FALSE(kernelFlushesDenormals());
}

// Counts the control-register writes that go through the process-wide kernel object.
class CountingKernel final : public KRNSSE41
{
public:
    void setCSR(long csr) const override
    {
        ++writes;
        KRNSSE41::setCSR(csr);
    }
    mutable int writes = 0;
};

TEST(DenormalGuard, WritesOnlyWhenTheModeMustChange)
{
    CsrRestorer restore;
    auto counting = std::make_unique<CountingKernel>();
    CountingKernel* const spy = counting.get();
    std::unique_ptr<KRNSIMD> active = std::move(counting);
    std::swap(active, vKRN_activeSIMD);

    _mm_setcsr(_mm_getcsr() | kDAZ | kFTZ);
    {
        vKRN_dazftzSentry guard;
    }
    const int writesWithModesSet = spy->writes;
    _mm_setcsr(_mm_getcsr() & ~(kDAZ | kFTZ));
    {
        vKRN_dazftzSentry guard;
    }
    const int writesWithModesClear = spy->writes - writesWithModesSet;

    std::swap(active, vKRN_activeSIMD);
    EXPECT_EQ(writesWithModesSet, 0);
    EXPECT_EQ(writesWithModesClear, 2);
}

TEST(DenormalGuard, ControlRegisterOperations)
{
    CsrRestorer restore;
    const KRNSIMD& k = *vKRN_activeSIMD;
    EXPECT_EQ(k.getDAZFTZMask(), 0x8040);

    const unsigned int base = (_mm_getcsr() & ~(kDAZ | kFTZ)) | kOtherBits;
    _mm_setcsr(base);
    EXPECT_EQ(k.getCSR(), static_cast<long>(base));

    k.setDAZFTZ(true);
    EXPECT_EQ(_mm_getcsr(), base | kDAZ | kFTZ);
    k.setDAZFTZ(true);
    EXPECT_EQ(_mm_getcsr(), base | kDAZ | kFTZ);
    k.setDAZFTZ(false);
    EXPECT_EQ(_mm_getcsr(), base);

    // Only the low 32 bits are loaded.
    k.setCSR((0x7FFFFFFFL << 32) | static_cast<long>(base | kFTZ));
    EXPECT_EQ(_mm_getcsr(), base | kFTZ);
    k.setCSR(k.getCSR());
    EXPECT_EQ(_mm_getcsr(), base | kFTZ);
}
} // namespace

}  // namespace denormal_guard_tests
