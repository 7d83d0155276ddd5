// The biquad cascade: construction, coefficient changes and their effect on the state,
// assignment and delay copies, and a textbook low-pass against its analytic response.
#include "testing/AllocationProbe.h"
#include "testing/RandomValues.h"
#include "vector/VectorBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <new>
#include <numbers>
#include <vector>

namespace biquad_cascade_tests {

namespace
{
using krn_test::randomValues;
using vKRN_biquad::Biquad;

// The sample type of a cascade class.
template <typename Cascade>
struct SampleTypeOf;
// Matches a class template with exactly one type parameter, so Scalar<float> yields float. The
// primary template has no definition, so a cascade type of another shape fails to compile instead
// of picking a wrong sample type.
template <template <typename> class Cascade, typename T>
struct SampleTypeOf<Cascade<T>>
{
    using type = T;
};
template <typename Cascade>
using SampleOf = typename SampleTypeOf<Cascade>::type;

template <typename Cascade>
class CascadeTest : public ::testing::Test
{
};

using CascadeTypes =
    ::testing::Types<Biquad<float>, Biquad<double>, vKRN_biquad::Scalar<float>, vKRN_biquad::Scalar<double>,
                     vKRN_biquad::Vectorized<float>, vKRN_biquad::Vectorized<double>>;
// Each typed test below runs once per class and precision, so expectations must hold for the
// scalar and the vectorized recurrence alike, in float as well as double.
TYPED_TEST_SUITE(CascadeTest, CascadeTypes);

// A one followed by n - 1 zeros. n must be at least 1, because the first element is written
// without a check.
template <typename T>
std::vector<T> impulse(std::size_t n)
{
    std::vector<T> x(n, T(0));
    x[0] = T(1);
    return x;
}

// Copies all delay values, two for each section of capacity and not just for the active ones, so
// the tests can also see what inactive sections hold.
template <typename T>
std::vector<T> stateOf(const Biquad<T>& cascade)
{
    return std::vector<T>(cascade.state.begin(), cascade.state.end());
}

// Filters in place on a by-value copy: the caller's block stays as it was and can be fed to a
// second cascade, while the state of the cascade passed in advances.
template <typename T>
std::vector<T> processedBlock(Biquad<T>& cascade, std::vector<T> x)
{
    cascade.process(x.data(), static_cast<unsigned int>(x.size()));
    return x;
}

// Three stable sections with distinct coefficients (b0 b1 b2 a1 a2 each).
const std::vector<double> kThreeSections = {0.2, 0.3,  0.1, -0.6, 0.2,  1.0,  -0.5, 0.25,
                                            0.1, 0.05, 0.7, 0.1,  -0.2, -0.3, 0.4};

// A cascade of `sections` of kThreeSections that has filtered some noise.
template <typename Cascade>
Cascade runningCascade(unsigned int maxSections, unsigned int sections)
{
    using T = SampleOf<Cascade>;
    // setCoefficients reads five doubles per section and the table holds fifteen, so sections may
    // be at most 3. The noise leaves nonzero delays behind, without which the tests on clearing
    // and copying state would prove nothing.
    Cascade cascade(maxSections);
    cascade.setCoefficients(sections, kThreeSections.data());
    processedBlock<T>(cascade, randomValues<T>(37, 5));
    return cascade;
}

// Capacity and active count are separate: room for three sections gives 3 x 6 coefficients and 3 x
// 2 delays at once, while the active count and the current delay length stay 0 until coefficients
// are set.
TYPED_TEST(CascadeTest, NewCascadePassesSamplesThrough)
{
    using T = SampleOf<TypeParam>;
    TypeParam cascade(3);
    EXPECT_EQ(cascade.maxSections, 3u);
    EXPECT_EQ(cascade.numSections, 0u);
    // One section as stored: six values, of which the fourth is a constant 1 that setCoefficients
    // does not take from its caller. These values describe a section that outputs its input.
    const std::vector<T> passThrough = {1, 0, 0, 1, 0, 0};
    // Fatal on a mismatch, since the loop below would otherwise index past the end of the array.
    ASSERT_EQ(cascade.coefficients.size(), 18u);
    for (unsigned int i = 0; i < 18; ++i)
        EXPECT_EQ(cascade.coefficients[i], passThrough[i % 6]) << "coefficient " << i;
    EXPECT_EQ(stateOf<T>(cascade), std::vector<T>(6, T(0)));
    EXPECT_EQ(cascade.getDelayLength(), 0u);
    EXPECT_EQ(cascade.getMaxDelayLength(), 6u);

    const std::vector<T> x = randomValues<T>(19, 1);
    // Compared exactly: with no active section the samples must not be changed even by rounding.
    EXPECT_EQ(processedBlock<T>(cascade, x), x);
    T sample = x[3];
    cascade.processSample(&sample);
    EXPECT_EQ(sample, x[3]);

    const TypeParam empty;
    EXPECT_EQ(empty.maxSections, 0u);
    EXPECT_EQ(empty.numSections, 0u);
    EXPECT_TRUE(empty.coefficients.empty());
    EXPECT_TRUE(empty.state.empty());
}

TYPED_TEST(CascadeTest, OneSectionGainAndPoleInBlocksAndSamples)
{
    using T = SampleOf<TypeParam>;
    // A factor of 0.5 changes only the exponent of ordinary values, so the products below can be
    // compared for equality.
    const double halve[] = {0.5, 0, 0, 0, 0};
    TypeParam gain(1);
    gain.setCoefficients(1, halve);
    const std::vector<T> x = randomValues<T>(11, 2);
    const std::vector<T> y = processedBlock<T>(gain, x);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(y[i], x[i] * T(0.5));

    // y[k] = x[k] + 0.5 y[k-1]: the impulse response halves at every step.
    const double pole[] = {1, 0, 0, -0.5, 0};
    // Room for two sections with one in use: the idle second section must not alter the output of
    // either path.
    TypeParam block(2);
    TypeParam single(2);
    block.setCoefficients(1, pole);
    single.setCoefficients(1, pole);
    const std::vector<T> response = processedBlock<T>(block, impulse<T>(12));
    std::vector<T> samples = impulse<T>(12);
    for (T& s : samples)
        single.processSample(&s);
    for (std::size_t i = 0; i < response.size(); ++i)
    {
        // The twelve values run 1, 0.5, 0.25 down to 2^-11, all exact in float, so neither path is
        // allowed any error. A wrong sign on a1 would show at sample 1 as -0.5.
        EXPECT_EQ(response[i], std::ldexp(T(1), -static_cast<int>(i))) << "sample " << i;
        EXPECT_EQ(samples[i], response[i]) << "sample " << i;
    }
}

TYPED_TEST(CascadeTest, BlocksAndSingleSamplesRunTheSameRecurrenceAcrossCalls)
{
    using T = SampleOf<TypeParam>;
    TypeParam blocks(4);
    TypeParam single(4);
    blocks.setCoefficients(3, kThreeSections.data());
    single.setCoefficients(3, kThreeSections.data());
    std::vector<T> x = randomValues<T>(200, 3);
    std::vector<T> y = x;
    // Uneven blocks, so the state must carry over between calls.
    for (unsigned int start = 0, size = 1; start < y.size(); start += size, size = size * 2 + 1)
        blocks.process(y.data() + start, std::min<unsigned int>(size, static_cast<unsigned int>(y.size()) - start));
    for (T& s : x)
        single.processSample(&s);
    // Unlike the tests with powers of two, these coefficients round, and the two paths may do so
    // in a different order. The bound is absolute, about 1.9e-6 for float.
    const T tolerance = 16 * std::numeric_limits<T>::epsilon();
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], x[i], tolerance) << "sample " << i;
    EXPECT_NE(stateOf<T>(blocks), std::vector<T>(8, T(0)));
}

TYPED_TEST(CascadeTest, SectionCountChangesZeroOnlyTheSectionsAboveTheCount)
{
    using T = SampleOf<TypeParam>;
    TypeParam cascade = runningCascade<TypeParam>(3, 3);
    const std::vector<T> running = stateOf<T>(cascade);
    // Every delay must start out nonzero; otherwise a zero found later would not show that the
    // count change wrote it.
    for (T s : running)
        ASSERT_NE(s, T(0));

    // The same count again: new coefficients, the state untouched.
    cascade.setCoefficients(3, kThreeSections.data());
    EXPECT_EQ(stateOf<T>(cascade), running);

    cascade.setCoefficients(1, kThreeSections.data());
    EXPECT_EQ(cascade.numSections, 1u);
    // Section 0 keeps its two delays, and the four values of sections 1 and 2 are cleared at the
    // moment the count drops from 3 to 1.
    const std::vector<T> lowered = {running[0], running[1], 0, 0, 0, 0};
    EXPECT_EQ(stateOf<T>(cascade), lowered);

    // Raising zeroes nothing: the sections above were cleared when they went inactive.
    processedBlock<T>(cascade, randomValues<T>(9, 4));
    const std::vector<T> before = stateOf<T>(cascade);
    cascade.setCoefficients(3, kThreeSections.data());
    EXPECT_EQ(stateOf<T>(cascade), before);
}

// With no active section getDelays fills the whole capacity with zeros, here 3 x 2 = 6 values.
// With active sections it writes only theirs, so a caller's buffer needs room for
// getMaxDelayLength() values in the worst case.
TYPED_TEST(CascadeTest, GetDelaysWritesTheActiveDelaysOrAllZeros)
{
    using T = SampleOf<TypeParam>;
    const T sentinel = T(7);
    TypeParam idle(3);
    idle.state[0] = T(1); // an inactive section's leftover is not reported
    std::vector<T> out(8, sentinel);
    idle.getDelays(out.data());
    // The two sentinels show that the zeros stop at the capacity.
    EXPECT_EQ(out, (std::vector<T>{0, 0, 0, 0, 0, 0, sentinel, sentinel}));

    const TypeParam active = runningCascade<TypeParam>(3, 2);
    std::fill(out.begin(), out.end(), sentinel);
    active.getDelays(out.data());
    const std::vector<T> state = stateOf<T>(active);
    // Two active sections give four values. The entries for the unused third section are left
    // untouched, not zeroed.
    EXPECT_EQ(out, (std::vector<T>{state[0], state[1], state[2], state[3], sentinel, sentinel, sentinel, sentinel}));
}

// The target starts without arrays, so assignment has to give it the source's capacity as well as
// its contents. Equal coefficients and delays then make the following block identical bit for bit.
TYPED_TEST(CascadeTest, AssignmentToAnEmptyCascadeContinuesTheSameFilter)
{
    using T = SampleOf<TypeParam>;
    TypeParam source = runningCascade<TypeParam>(2, 2);
    TypeParam target;
    target = source;
    EXPECT_EQ(target.maxSections, 2u);
    EXPECT_EQ(target.numSections, 2u);
    EXPECT_TRUE(std::equal(source.coefficients.begin(), source.coefficients.end(), target.coefficients.begin(),
                           target.coefficients.end()));
    EXPECT_EQ(stateOf<T>(target), stateOf<T>(source));

    const std::vector<T> x = randomValues<T>(50, 6);
    EXPECT_EQ(processedBlock<T>(target, x), processedBlock<T>(source, x));
}

TYPED_TEST(CascadeTest, AssignmentBetweenEqualCapacitiesLeavesNoStaleState)
{
    using T = SampleOf<TypeParam>;
    const TypeParam source = runningCascade<TypeParam>(3, 1);
    // The target runs more sections than the source, so its last four delays are nonzero before
    // the assignment. Copying just the source's two active delays would leave them in place, and
    // they would sound once the count is raised again.
    TypeParam target = runningCascade<TypeParam>(3, 3);
    target = source;
    const std::vector<T> expected = {source.state[0], source.state[1], 0, 0, 0, 0};
    EXPECT_EQ(stateOf<T>(target), expected);

    // Raising the count afterwards starts the new sections from silence, as on the source.
    TypeParam reference = source;
    target.setCoefficients(3, kThreeSections.data());
    reference.setCoefficients(3, kThreeSections.data());
    const std::vector<T> x = randomValues<T>(40, 7);
    EXPECT_EQ(processedBlock<T>(target, x), processedBlock<T>(reference, x));
}

TYPED_TEST(CascadeTest, CopiesCarryTheActiveDelaysAndZerosBeyond)
{
    using T = SampleOf<TypeParam>;
    TypeParam source = runningCascade<TypeParam>(3, 3);
    source.setCoefficients(1, kThreeSections.data());
    processedBlock<T>(source, randomValues<T>(5, 8));
    // Index 4 is the first delay of the third section, which is inactive here. Copy construction,
    // assignment and copyDelays must each write zero there instead of copying the 3.
    source.state[4] = T(3); // a stray inactive value must not travel

    const TypeParam copy(source);
    EXPECT_EQ(copy.maxSections, 3u);
    EXPECT_EQ(copy.numSections, 1u);
    const std::vector<T> expected = {source.state[0], source.state[1], 0, 0, 0, 0};
    EXPECT_EQ(stateOf<T>(copy), expected);

    // A smaller target takes the source's capacity.
    TypeParam smaller = runningCascade<TypeParam>(1, 1);
    smaller = source;
    EXPECT_EQ(smaller.maxSections, 3u);
    EXPECT_EQ(smaller.coefficients.size(), 18u);
    EXPECT_EQ(stateOf<T>(smaller), expected);

    // copyDelays transfers state alone: the target keeps its count of three sections, and the two
    // that are inactive in the source receive zeros.
    TypeParam delays = runningCascade<TypeParam>(3, 3);
    delays.copyDelays(source);
    EXPECT_EQ(stateOf<T>(delays), expected);
    EXPECT_EQ(delays.numSections, 3u);

    delays.clear();
    EXPECT_EQ(stateOf<T>(delays), std::vector<T>(6, T(0)));
}

// Also fixes the storage order: b0 b1 b2, the constant 1, then a1 a2, so five inputs become six
// stored values.
TEST(Cascade, FloatCoefficientsAreRoundedFromDouble)
{
    const double c[] = {0.1, 0.2, 0.3, 0.4, 0.5};
    Biquad<float> cascade(1);
    cascade.setCoefficients(1, c);
    const std::vector<float> stored(cascade.coefficients.begin(), cascade.coefficients.end());
    EXPECT_EQ(stored, (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f, 0.4f, 0.5f}));
}

TEST(Cascade, RunningAndReconfiguringAllocateNothing)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted under this sanitizer";
    Biquad<double> cascade = runningCascade<Biquad<double>>(3, 2);
    const Biquad<double> other = runningCascade<Biquad<double>>(3, 3);
    std::vector<double> x = randomValues<double>(64, 9);
    // Starts counting only after the cascades and the sample buffer exist, since building those
    // does allocate. From here to the check, no step may touch the heap.
    AllocationProbe::Counter probe;
    cascade.setCoefficients(3, kThreeSections.data());
    cascade.process(x.data(), 64);
    cascade.processSample(&x[0]);
    cascade = other; // equal capacities: copied in place
    cascade.copyDelays(other);
    EXPECT_EQ(probe.count(), 0u);
}

TEST(Cascade, FailedAllocationThrowsAndLeavesAnEmptyCascade)
{
    // Six times 0x30000000 is 0x120000000, which would wrap to 0x20000000 in 32 bits. The
    // constructor must throw instead of going on with the smaller size.
    EXPECT_THROW(Biquad<float>(0x30000000u), std::bad_alloc); // 6 x sections exceeds the count type
    if (!AllocationProbe::canInjectFailures())
        GTEST_SKIP() << "allocation failures cannot be injected under a sanitizer";
    const Biquad<double> source = runningCascade<Biquad<double>>(4, 2);
    // Both the first and the second allocation are made to fail in turn, so the case where one
    // array was already obtained is covered too.
    for (std::size_t failing : {1, 2})
    {
        AllocationProbe::failAt(failing);
        EXPECT_THROW(Biquad<double>(3), std::bad_alloc) << "allocation " << failing;

        Biquad<double> target = runningCascade<Biquad<double>>(2, 2);
        // Armed directly before the assignment, because the probe counts every allocation from
        // this call on. The source's capacity of 4 exceeds the target's 2, which forces the
        // assignment to allocate.
        AllocationProbe::failAt(failing);
        EXPECT_THROW(target = source, std::bad_alloc) << "allocation " << failing;
        // A failed assignment does not keep the old filter: the target ends up empty, yet remains
        // usable and passes samples through.
        EXPECT_EQ(target.maxSections, 0u);
        EXPECT_EQ(target.numSections, 0u);
        EXPECT_TRUE(target.coefficients.empty());
        EXPECT_TRUE(target.state.empty());
        std::vector<double> x = randomValues<double>(8, 10);
        EXPECT_EQ(processedBlock<double>(target, x), x);
    }
    // Disarms the probe so that no later test inherits a failure.
    AllocationProbe::failAt(0);
}

// Robert Bristow-Johnson's cookbook low-pass, normalised by a0: b0 b1 b2 a1 a2.
std::vector<double> cookbookLowPass(double sampleRate, double corner, double q)
{
    const double w0 = 2 * std::numbers::pi * corner / sampleRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double cosW0 = std::cos(w0);
    const double a0 = 1 + alpha;
    // The numerator and the denominator both sum to 2(1 - cosW0)/a0 at zero frequency, which gives
    // a gain of exactly 1 there before rounding.
    return {(1 - cosW0) / 2 / a0, (1 - cosW0) / a0, (1 - cosW0) / 2 / a0, -2 * cosW0 / a0, (1 - alpha) / a0};
}

// H(e^jw) of one section from its five coefficients.
std::complex<double> response(const std::vector<double>& c, double w)
{
    // z1 is a delay of one sample and w is in radians per sample. The a terms are added in the
    // denominator because the recurrence subtracts them.
    const std::complex<double> z1 = std::polar(1.0, -w);
    return (c[0] + c[1] * z1 + c[2] * z1 * z1) / (1.0 + c[3] * z1 + c[4] * z1 * z1);
}

TEST(Cascade, CookbookLowPassFollowsItsAnalyticResponse)
{
    constexpr double kRate = 48000;
    constexpr double kCorner = 1000;
    const std::vector<double> section = cookbookLowPass(kRate, kCorner, 1 / std::numbers::sqrt2);
    // At the corner the magnitude of this design equals q, here 0.7071, hence the -3.0103 dB
    // expected below.
    const double cornerDb = 20 * std::log10(std::abs(response(section, 2 * std::numbers::pi * kCorner / kRate)));
    EXPECT_NEAR(cornerDb, -3.0103, 1e-4);
    EXPECT_NEAR(std::abs(response(section, 0)), 1.0, 1e-12);

    struct Case
    {
        double frequency;
        unsigned int sections;
    };
    for (const Case c : {Case{0, 1}, Case{kCorner, 1}, Case{5000, 1}, Case{5000, 2}, Case{kCorner, 2}})
    {
        std::vector<double> coefficients;
        for (unsigned int s = 0; s < c.sections; ++s)
            coefficients.insert(coefficients.end(), section.begin(), section.end());
        Biquad<double> cascade(2);
        cascade.setCoefficients(c.sections, coefficients.data());

        const double w = 2 * std::numbers::pi * c.frequency / kRate;
        // Identical sections in series multiply their responses: two at the corner give 0.7071
        // squared, a magnitude of 0.5.
        const std::complex<double> h = std::pow(response(section, w), static_cast<double>(c.sections));
        // A cosine, so that 0 Hz is the constant 1; the steady state is |H| cos(wk + arg H).
        constexpr unsigned int kLength = 9600;
        std::vector<double> x(kLength);
        for (unsigned int k = 0; k < kLength; ++k)
            x[k] = std::cos(w * k);
        const std::vector<double> y = processedBlock<double>(cascade, x);
        // Only the second half is compared, after the start-up transient has died out. The poles
        // have a radius near 0.91, so 4800 samples leave nothing measurable of it.
        for (unsigned int k = kLength / 2; k < kLength; ++k)
            ASSERT_NEAR(y[k], std::abs(h) * std::cos(w * k + std::arg(h)), 1e-6)
                << c.frequency << " Hz, " << c.sections << " sections, sample " << k;
    }
}
} // namespace

}  // namespace biquad_cascade_tests
