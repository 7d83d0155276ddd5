// The two-channel biquad cascade against the kernel object's own vBiquadProcess on each
// channel (every variant this processor runs), and each build against the scalar steps it
// follows: samples and states must agree bit for bit, over calls that carry the state on.
// Then the crossfaded cascade's processWith against process on each channel, through changes
// and fades.
#include "dsp/KRNBiquad.h"
#include "dsp/KRNBiquadPair.h"
#include "dsp/biquadpair/Builds.h"
#include "testing/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace biquad_pair_tests {

namespace
{
// Call lengths, in this order on one signal: the state carries from call to call.
const unsigned int kCalls[] = {1, 7, 64, 3};
constexpr unsigned int kSignalLength = 75;
constexpr unsigned int kMostSections = 6;

// One channel's cascade: stable sections (poles of radius below 0.95) with rounding-sensitive
// coefficients, a noise signal and a state that starts away from zero.
struct Filter
{
    std::vector<double> coefficients;
    std::vector<double> state;
    std::vector<double> samples;
};

Filter makeFilter(unsigned int sections, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Filter f;
    f.coefficients.reserve(6 * sections);
    f.state.reserve(2 * sections);
    for (unsigned int j = 0; j < sections; ++j)
    {
        const double radius = 0.5 + 0.45 * std::abs(uniform(random));
        const double angle = 3.0 * std::abs(uniform(random));
        f.coefficients.insert(f.coefficients.end(), {uniform(random), uniform(random), uniform(random), 1.0,
                                                     -2.0 * radius * std::cos(angle), radius * radius});
        f.state.insert(f.state.end(), {0.1 * uniform(random), 0.1 * uniform(random)});
    }
    for (unsigned int i = 0; i < kSignalLength; ++i)
        f.samples.push_back(uniform(random));
    return f;
}

using Steps = std::function<void(double* samples, unsigned int n, const double* coefficients, double* state,
                                 unsigned int sections)>;
using PairSteps = std::function<void(const KRNBiquadPair::Channel& left, const KRNBiquadPair::Channel& right,
                                     unsigned int n, unsigned int sections)>;

void expectSameBits(const std::vector<double>& expected, const std::vector<double>& actual, const std::string& what)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i]), std::bit_cast<std::uint64_t>(expected[i]))
            << what << " " << i;
}

// Left and right of different filters with 1 … kMostSections sections: the pair against
// `single` on each channel.
void expectPairLikeSingles(const PairSteps& pair, const Steps& single)
{
    for (unsigned int sections = 1; sections <= kMostSections; ++sections)
    {
        Filter left = makeFilter(sections, 2 * sections);
        Filter right = makeFilter(sections, 2 * sections + 1);
        Filter expectedLeft = left;
        Filter expectedRight = right;
        unsigned int start = 0;
        for (const unsigned int n : kCalls)
        {
            pair({left.samples.data() + start, left.coefficients.data(), left.state.data()},
                 {right.samples.data() + start, right.coefficients.data(), right.state.data()}, n, sections);
            for (Filter* f : {&expectedLeft, &expectedRight})
                single(f->samples.data() + start, n, f->coefficients.data(), f->state.data(), sections);
            start += n;
        }
        const std::string where = std::to_string(sections) + " sections, ";
        expectSameBits(expectedLeft.samples, left.samples, where + "left sample");
        expectSameBits(expectedRight.samples, right.samples, where + "right sample");
        expectSameBits(expectedLeft.state, left.state, where + "left state");
        expectSameBits(expectedRight.state, right.state, where + "right state");
    }
}

TEST(BiquadPair, EveryVariantAsItsOwnCascadeOnEachChannel)
{
    for (const krn_test::VariantKernels& v : krn_test::runnableKernels())
    {
        SCOPED_TRACE(v.variant.name);
        const KRNSIMD& kernels = *v.kernels;
        expectPairLikeSingles([&](const KRNBiquadPair::Channel& left, const KRNBiquadPair::Channel& right,
                                  unsigned int n,
                                  unsigned int sections) { KRNBiquadPair::process(kernels, left, right, n, sections); },
                              [&](double* x, unsigned int n, const double* c, double* s, unsigned int sections) {
                                  kernels.vBiquadProcess(x, n, c, s, sections);
                              });
    }
}

// Two one-section cascades per channel in series against vBiquadProcess with the first, a copy,
// then vBiquadProcess with the second, over calls that carry the states on.
TEST(BiquadPair, SeriesAsOneCascadeAfterTheOtherInEveryVariant)
{
    for (const krn_test::VariantKernels& v : krn_test::runnableKernels())
    {
        SCOPED_TRACE(v.variant.name);
        const KRNSIMD& kernels = *v.kernels;
        Filter first[2] = {makeFilter(1, 11), makeFilter(1, 12)};
        Filter second[2] = {makeFilter(1, 13), makeFilter(1, 14)};
        Filter expectedFirst[2] = {first[0], first[1]};
        Filter expectedSecond[2] = {second[0], second[1]};
        std::vector<double> tap[2] = {std::vector<double>(kSignalLength), std::vector<double>(kSignalLength)};
        std::vector<double> expectedTap[2] = {tap[0], tap[1]};
        unsigned int start = 0;
        for (const unsigned int n : kCalls)
        {
            double* const samples[2] = {first[0].samples.data() + start, first[1].samples.data() + start};
            double* const taps[2] = {tap[0].data() + start, tap[1].data() + start};
            const KRNBiquadPair::Cascade firstCascades[2] = {{first[0].coefficients.data(), first[0].state.data()},
                                                             {first[1].coefficients.data(), first[1].state.data()}};
            const KRNBiquadPair::Cascade secondCascades[2] = {{second[0].coefficients.data(), second[0].state.data()},
                                                              {second[1].coefficients.data(), second[1].state.data()}};
            ASSERT_TRUE(KRNBiquadPair::processSeries(kernels, samples, firstCascades, taps, secondCascades, n));
            for (unsigned int c = 0; c < 2; ++c)
            {
                double* x = expectedFirst[c].samples.data() + start;
                kernels.vBiquadProcess(x, n, expectedFirst[c].coefficients.data(), expectedFirst[c].state.data(), 1);
                std::copy_n(x, n, expectedTap[c].data() + start);
                kernels.vBiquadProcess(x, n, expectedSecond[c].coefficients.data(), expectedSecond[c].state.data(), 1);
            }
            start += n;
        }
        for (unsigned int c = 0; c < 2; ++c)
        {
            const std::string channel = c == 0 ? "left " : "right ";
            expectSameBits(expectedFirst[c].samples, first[c].samples, channel + "sample");
            expectSameBits(expectedTap[c], tap[c], channel + "first cascade's output");
            expectSameBits(expectedFirst[c].state, first[c].state, channel + "first state");
            expectSameBits(expectedSecond[c].state, second[c].state, channel + "second state");
        }
    }
}

// The steps of one section on one sample in transposed direct form II, with the multiply-adds
// rounded once (fused) or every product and sum rounded.
template <bool Fused>
void scalarCascade(double* x, unsigned int n, const double* coefficients, double* state, unsigned int sections)
{
    const auto mulAdd = [](double a, double b, double c) {
        if constexpr (Fused)
            return std::fma(a, b, c);
        const volatile double product = a * b;
        return product + c;
    };
    for (unsigned int t = 0; t < n; ++t)
        for (unsigned int j = 0; j < sections; ++j)
        {
            const double* c = coefficients + 6 * j;
            double& s1 = state[2 * j];
            double& s2 = state[2 * j + 1];
            const double v = x[t];
            const double y = mulAdd(c[0], v, s1);
            s1 = mulAdd(-c[4], y, mulAdd(c[1], v, s2));
            const volatile double a2y = c[5] * y;
            s2 = mulAdd(c[2], v, -a2y);
            x[t] = y;
        }
}

TEST(BiquadPair, EachBuildTakesItsScalarSteps)
{
    SCOPED_TRACE("unfused");
    expectPairLikeSingles(KRNBiquadPair::builds::unfused, scalarCascade<false>);
    if (!krn_test::runnableHere(krn_test::allVariants()[2]))
        GTEST_SKIP() << "no FMA3 here for the fused build";
    SCOPED_TRACE("fused");
    expectPairLikeSingles(KRNBiquadPair::builds::fused, scalarCascade<true>);
}

KRNAudioConfig config()
{
    return {64, 48000.0, nullptr, 1};
}

void setShelf(KRNBiquad<double>& cascade, double gainDb)
{
    cascade.clearCoefficients();
    cascade.addDesignedSections(designBiquadCascade(cascade.designSections(), HighShelf, false, cascade.sampleRate(),
                                                    1500.0, gainDb, 0.7, 1.0));
}

TEST(BiquadPair, CrossfadedCascadesFilterAsEachAloneThroughChangesAndFades)
{
    for (const bool crossfade : {true, false})
    {
        SCOPED_TRACE(crossfade ? "crossfaded" : "direct");
        KRNBiquad<double> left(config(), 2, crossfade), right(config(), 2, crossfade);
        KRNBiquad<double> aloneLeft(config(), 2, crossfade), aloneRight(config(), 2, crossfade);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        // Blocks 0 and 40: both change; block 3: the left alone; block 9: the right to no
        // sections; the fades of 0.15 s run over some 110 blocks.
        for (unsigned int block = 0; block < 300; ++block)
        {
            const auto change = [&](double leftDb, double rightDb) {
                for (KRNBiquad<double>* c : {&left, &aloneLeft})
                    setShelf(*c, leftDb);
                for (KRNBiquad<double>* c : {&right, &aloneRight})
                    setShelf(*c, rightDb);
            };
            if (block == 0 || block == 40)
                change(-6.0 + block * 0.1, 4.0);
            if (block == 3)
                for (KRNBiquad<double>* c : {&left, &aloneLeft})
                    setShelf(*c, 3.0);
            if (block == 9)
                for (KRNBiquad<double>* c : {&right, &aloneRight})
                    c->clearCoefficients();
            std::vector<double> l(64), r(64);
            for (unsigned int i = 0; i < 64; ++i)
            {
                l[i] = uniform(random);
                r[i] = uniform(random);
            }
            std::vector<double> expectedL = l, expectedR = r;
            left.processWith(right, l.data(), r.data(), 64);
            aloneLeft.process(expectedL.data(), 64);
            aloneRight.process(expectedR.data(), 64);
            const std::string where = "block " + std::to_string(block) + " ";
            expectSameBits(expectedL, l, where + "left");
            expectSameBits(expectedR, r, where + "right");
        }
    }
}
// Shelf then all-pass per channel as the crossfeed runs them: in series while all four rest,
// else pair by pair; against each cascade alone through changes and fades, and the series runs
// only in blocks without either.
TEST(BiquadPair, CascadesInSeriesFilterAsEachAloneThroughChangesAndFades)
{
    KRNBiquad<double> first[2] = {{config(), 1, true}, {config(), 1, true}};
    KRNBiquad<double> second[2] = {{config(), 1, true}, {config(), 1, true}};
    KRNBiquad<double> aloneFirst[2] = {{config(), 1, true}, {config(), 1, true}};
    KRNBiquad<double> aloneSecond[2] = {{config(), 1, true}, {config(), 1, true}};
    std::mt19937 random(9);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    unsigned int seriesBlocks = 0;
    for (unsigned int block = 0; block < 400; ++block)
    {
        // Block 0: every cascade set; 150: the right all-pass changes; 300: the left shelf to
        // no sections.
        for (unsigned int c = 0; c < 2; ++c)
        {
            if (block == 0)
                for (KRNBiquad<double>* cascade : {&first[c], &aloneFirst[c]})
                    setShelf(*cascade, -6.0 + 2.0 * c);
            if (block == 0 || (block == 150 && c == 1))
                for (KRNBiquad<double>* cascade : {&second[c], &aloneSecond[c]})
                    setShelf(*cascade, 3.0 - block * 0.01);
            if (block == 300 && c == 0)
                for (KRNBiquad<double>* cascade : {&first[c], &aloneFirst[c]})
                    cascade->clearCoefficients();
        }
        std::vector<double> x[2] = {std::vector<double>(64), std::vector<double>(64)};
        for (unsigned int i = 0; i < 64; ++i)
            for (std::vector<double>& channel : x)
                channel[i] = uniform(random);
        std::vector<double> expected[2] = {x[0], x[1]};
        std::vector<double> tap[2] = {std::vector<double>(64), std::vector<double>(64)};
        std::vector<double> expectedTap[2];
        double* const samples[2] = {x[0].data(), x[1].data()};
        double* const taps[2] = {tap[0].data(), tap[1].data()};
        if (first[0].processSeriesWith(first[1], second[0], second[1], samples, taps, 64))
            ++seriesBlocks;
        else
        {
            first[0].processWith(first[1], samples[0], samples[1], 64);
            tap[0] = x[0];
            tap[1] = x[1];
            second[0].processWith(second[1], samples[0], samples[1], 64);
        }
        for (unsigned int c = 0; c < 2; ++c)
        {
            aloneFirst[c].process(expected[c].data(), 64);
            expectedTap[c] = expected[c];
            aloneSecond[c].process(expected[c].data(), 64);
            const std::string where = "block " + std::to_string(block) + (c == 0 ? " left" : " right");
            expectSameBits(expectedTap[c], tap[c], where + " first cascade's output");
            expectSameBits(expected[c], x[c], where);
        }
    }
    // The first sets are heard at once, so blocks 1 … 149 run in series; the fade of 0.15 s at
    // 48 kHz after block 150 takes more than 110 blocks of 64; from block 300 on, the left shelf
    // fades out and then has no sections.
    EXPECT_GE(seriesBlocks, 149u);
    EXPECT_LE(seriesBlocks, 300u - 110u);
}
} // namespace

}  // namespace biquad_pair_tests
