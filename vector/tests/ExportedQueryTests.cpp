// The exported queries on every kernel variant this processor runs: planned lane counts,
// alignment, the denormal switch, and the constant feature query.

#include "testing/KernelTestSupport.h"
#include "vector/tests/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace exported_query_tests {

namespace
{
// Installs each runnable kernel variant in turn and asks for lane counts and alignment, then
// switches denormal handling through the active kernel table and reads back its control register.
// The null pointers only pick the float or double overload. Lane counts stay the same across
// variants, while the alignment answers follow variant.alignment.
TEST(ExportedQueries, LanesAndAlignmentOnEveryVariant)
{
    alignas(64) static const unsigned char bytes[128] = {};
    for (const krn_test::Variant& variant : krn_test::runnableVariants())
    {
        krn_test::ScopedVariant scope(variant);
        ASSERT_TRUE(scope.installed()) << variant.name;
        EXPECT_EQ(vKRN_getNumParallel(static_cast<const float*>(nullptr)), 16u) << variant.name;
        EXPECT_EQ(vKRN_getNumParallel(static_cast<const double*>(nullptr)), 8u) << variant.name;
        // The array itself starts on a 64-byte boundary, so the offset alone decides the answer:
        // 48 is aligned for 16 but not for 32.
        for (unsigned int offset : {0u, 1u, 16u, 32u, 48u, 64u})
            EXPECT_EQ(vKRN_isAligned(bytes + offset), offset % variant.alignment == 0)
                << variant.name << ", offset " << offset;
    }
}

TEST(ExportedQueries, DenormalSwitchActsOnTheCallingThread)
{
    const long mask = vKRN_activeSIMD->getDAZFTZMask();
    const long saved = vKRN_activeSIMD->getCSR();
    vKRN_setDAZFTZ(true);
    EXPECT_EQ(vKRN_activeSIMD->getCSR(), saved | mask);
    vKRN_setDAZFTZ(false);
    EXPECT_EQ(vKRN_activeSIMD->getCSR(), saved & ~mask);
    // The register belongs to the thread, so it is put back before other tests run on it.
    vKRN_activeSIMD->setCSR(saved);
}

TEST(ExportedQueries, ConstantAnswersAndThePauseHint)
{
    EXPECT_TRUE(vKRN_vsMulsMulAdd<float>());
    EXPECT_TRUE(vKRN_vsMulsMulAdd<double>());
    vKRN_pause();
}
} // namespace

}  // namespace exported_query_tests
