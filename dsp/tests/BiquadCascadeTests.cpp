// The crossfaded cascade: sets heard at once after construction and reset, fade lengths,
// coalescing of changes during a fade, click-free changes, and the direct path.
#include "dsp/KRNBiquad.h"
#include "testing/BiquadReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace biquad_cascade_tests {

namespace
{
using biquad_ref::kPi;
using biquad_ref::normalised;

constexpr unsigned int kBlock = 512;

// Transposed direct form II, one sample at a time, on normalised sections.
class ReferenceCascade
{
public:
    explicit ReferenceCascade(const std::vector<KRNBiquadSection>& sections, unsigned int count)
    {
        for (unsigned int i = 0; i < count; ++i)
            mSections.push_back(normalised(sections[i]));
        mState.assign(2 * count, 0.0);
    }

    double step(double x)
    {
        for (std::size_t i = 0; i < mSections.size(); ++i)
        {
            const KRNBiquadSection& s = mSections[i];
            double& s1 = mState[2 * i];
            double& s2 = mState[2 * i + 1];
            const double y = s.b0 * x + s1;
            s1 = s.b1 * x + s2 - s.a1 * y;
            s2 = s.b2 * x - s.a2 * y;
            x = y;
        }
        return x;
    }

private:
    std::vector<KRNBiquadSection> mSections;
    std::vector<double> mState;
};

KRNAudioConfig configAt(double sampleRate, std::shared_ptr<KRNResetter> resetter = nullptr)
{
    return {kBlock, sampleRate, std::move(resetter), 1};
}

// The owner's sequence for a change; returns the designed sections for a reference.
std::vector<KRNBiquadSection> design(KRNBiquad<double>& cascade, KRNFilterType kind, double frequency,
                                     double order = 2.0)
{
    cascade.clearCoefficients();
    const unsigned int n = designBiquadCascade(cascade.designSections(), kind, false, cascade.sampleRate(), frequency,
                                               0.0, 0.7, order);
    cascade.addDesignedSections(n);
    return std::vector<KRNBiquadSection>(cascade.designSections().begin(), cascade.designSections().begin() + n);
}

void setGain(KRNBiquad<double>& cascade, double gain)
{
    const double numbers[] = {gain, 0.0, 0.0, 0.0, 0.0};
    cascade.setCoefficients(1, numbers);
}

std::vector<double> noise(unsigned int n, unsigned int seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = uniform(random);
    return x;
}

// Runs the signal through the cascade in blocks, calling beforeBlock(b) ahead of block b.
template <typename BeforeBlock>
std::vector<double> run(KRNBiquad<double>& cascade, std::vector<double> signal, BeforeBlock beforeBlock)
{
    for (unsigned int start = 0, b = 0; start < signal.size(); start += kBlock, ++b)
    {
        beforeBlock(b);
        cascade.process(signal.data() + start, std::min<unsigned int>(kBlock, unsigned(signal.size()) - start));
    }
    return signal;
}

std::vector<double> run(KRNBiquad<double>& cascade, std::vector<double> signal)
{
    return run(cascade, std::move(signal), [](unsigned int) {});
}

double smoothstep(double t)
{
    return 3.0 * t * t - 2.0 * t * t * t;
}

// The fade weight of the k-th sample of a fade of n samples.
double weight(long k, unsigned int n)
{
    return k < 0 ? 0.0 : smoothstep(std::min(double(k + 1) / n, 1.0));
}

TEST(KRNBiquad, FreshCascadePassesTheSignalUnchanged)
{
    for (const bool crossfade : {true, false})
    {
        KRNBiquad<double> cascade(configAt(48000), 3, crossfade);
        const std::vector<double> x = noise(3 * kBlock, 1);
        EXPECT_EQ(run(cascade, x), x);
    }
}

TEST(KRNBiquad, FirstSetAfterConstructionOrResetIsHeardAtOnce)
{
    auto unit = std::make_shared<KRNResetter>();
    KRNBiquad<double> cascade(configAt(48000, unit), 4, true);
    // The fade registers with the cascade, not with the unit.
    EXPECT_EQ(unit->objects(), std::vector<KRNResettable*>{&cascade});

    const std::vector<double> x = noise(4 * kBlock, 2);
    ReferenceCascade lowPass(design(cascade, ButterworthLowPass, 1000.0, 4.0), 2);
    const std::vector<double> y = run(cascade, x);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], lowPass.step(x[i]), 1e-12) << "sample " << i;

    unit->resetAll();
    ReferenceCascade highPass(design(cascade, ButterworthHighPass, 300.0, 3.0), 2);
    const std::vector<double> z = run(cascade, x);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(z[i], highPass.step(x[i]), 1e-12) << "sample " << i;
}

TEST(KRNBiquad, ChangeFadesOverTheSlopeLimitedLength)
{
    for (const auto& [sampleRate, samples] : {std::pair{44100.0, 6615u}, std::pair{48000.0, 7200u}})
    {
        SCOPED_TRACE(sampleRate);
        EXPECT_EQ(samples, unsigned(std::ceil(sampleRate * 0.15)));
        KRNBiquad<double> cascade(configAt(sampleRate), 1, true);
        setGain(cascade, 1.0);
        run(cascade, std::vector<double>(kBlock, 1.0)); // heard at once, then idle

        // Ones through a gain fading from 1 to 0.5 show the weight: out = 1 − 0.5·x.
        setGain(cascade, 0.5);
        const std::vector<double> y = run(cascade, std::vector<double>(2 * samples, 1.0));
        for (unsigned int k = 0; k < y.size(); ++k)
            ASSERT_NEAR(y[k], 1.0 - 0.5 * weight(k, samples), 1e-12) << "sample " << k;
        EXPECT_EQ(y.back(), 0.5);
    }
}

TEST(KRNBiquad, ChangesDuringAFadeWaitAndOnlyTheLatestIsApplied)
{
    constexpr unsigned int fade = 7200;
    KRNBiquad<double> cascade(configAt(48000), 1, true);
    setGain(cascade, 1.0);
    const std::vector<double> y = run(cascade, std::vector<double>(40 * kBlock, 1.0), [&](unsigned int b) {
        if (b == 2)
            setGain(cascade, 0.5);
        if (b == 5)
        {
            setGain(cascade, 0.25); // replaced before it is ever applied
            setGain(cascade, 0.125);
        }
    });
    // The first fade ends inside block 16; block 17 still runs both cascades and outputs the
    // new one; the latest set fades in from block 18.
    const long firstFade = 2 * kBlock;
    const long secondFade = 18 * kBlock;
    ASSERT_LT(firstFade + fade, 17 * long(kBlock));
    for (long k = 0; k < long(y.size()); ++k)
    {
        const double expected = k < secondFade ? 1.0 - 0.5 * weight(k - firstFade, fade)
                                               : 0.5 - 0.375 * weight(k - secondFade, fade);
        ASSERT_NEAR(y[k], expected, 1e-12) << "sample " << k;
    }
}

TEST(KRNBiquad, ResetDuringAFadeClearsTheDelaysAndLetsTheFadeRunOn)
{
    constexpr unsigned int fade = 7200;
    KRNBiquad<double> gains(configAt(48000), 1, true);
    setGain(gains, 1.0);
    const std::vector<double> y = run(gains, std::vector<double>(20 * kBlock, 1.0), [&](unsigned int b) {
        if (b == 1)
            setGain(gains, 0.5);
        if (b == 4)
            gains.reset();
    });
    for (long k = 0; k < long(y.size()); ++k)
        ASSERT_NEAR(y[k], 1.0 - 0.5 * weight(k - long(kBlock), fade), 1e-12) << "sample " << k;

    // Filters with memory, mid-fade: after the reset, silence in gives silence out.
    KRNBiquad<double> filters(configAt(48000), 2, true);
    design(filters, ButterworthLowPass, 500.0);
    run(filters, noise(2 * kBlock, 3));
    design(filters, ButterworthHighPass, 2000.0);
    run(filters, noise(2 * kBlock, 4));
    filters.reset();
    for (const double v : run(filters, std::vector<double>(kBlock, 0.0)))
        ASSERT_EQ(v, 0.0);
}

TEST(KRNBiquad, AnEmptySetFadesToPassThrough)
{
    KRNBiquad<double> cascade(configAt(48000), 2, true);
    setGain(cascade, 0.5);
    run(cascade, std::vector<double>(kBlock, 1.0));
    cascade.clearCoefficients();
    cascade.addDesignedSections(0);
    const std::vector<double> y = run(cascade, std::vector<double>(16 * kBlock, 1.0));
    for (unsigned int k = 0; k < y.size(); ++k)
        ASSERT_NEAR(y[k], 0.5 + 0.5 * weight(k, 7200), 1e-12) << "sample " << k;
}

// The largest sample-to-sample step of a signal.
double largestStep(const std::vector<double>& y, std::size_t from)
{
    double step = 0.0;
    for (std::size_t i = from + 1; i < y.size(); ++i)
        step = std::max(step, std::abs(y[i] - y[i - 1]));
    return step;
}

TEST(KRNBiquad, FadedChangeIsFreeOfDiscontinuities)
{
    // A full-scale 1 kHz sine; a low-pass at the sine's frequency changes to a high-pass there.
    const double fs = 48000.0;
    std::vector<double> sine(30 * kBlock);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = std::sin(2.0 * kPi * 1000.0 * double(i) / fs + 0.3);
    const double sineStep = largestStep(sine, 0);

    for (const bool crossfade : {true, false})
    {
        SCOPED_TRACE(crossfade ? "crossfaded" : "direct");
        KRNBiquad<double> cascade(configAt(fs), 1, crossfade);
        design(cascade, ButterworthLowPass, 1000.0);
        const std::vector<double> y = run(cascade, sine, [&](unsigned int b) {
            if (b == 7)
                design(cascade, ButterworthHighPass, 1000.0);
        });
        // From block 5, when the low-pass has settled, through the change and its fade.
        const double step = largestStep(y, 5 * kBlock);
        if (crossfade)
            EXPECT_LE(step, sineStep);
        else
            EXPECT_GT(step, 2.0 * sineStep); // the direct path clicks: the metric sees it
    }
}

TEST(KRNBiquad, DirectPathAppliesASetAtTheNextBlockFromClearedDelays)
{
    KRNBiquad<double> cascade(configAt(48000), 2, false);
    design(cascade, ButterworthLowPass, 800.0, 4.0);
    run(cascade, noise(3 * kBlock, 5));
    ReferenceCascade highPass(design(cascade, ButterworthHighPass, 1500.0, 3.0), 2);
    const std::vector<double> x = noise(2 * kBlock, 6);
    const std::vector<double> y = run(cascade, x);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], highPass.step(x[i]), 1e-12) << "sample " << i;
}

TEST(KRNBiquad, CopiedCoefficientsFilterAlike)
{
    KRNBiquad<double> first(configAt(48000), 3, true);
    KRNBiquad<double> second(configAt(48000), 3, true);
    design(first, Peak, 2000.0);
    first.clearCoefficients();
    const unsigned int n = designBiquadCascade(first.designSections(), ButterworthLowPass, false, 48000.0, 3000.0, 0.0,
                                               0.0, 5.0);
    first.addDesignedSections(n);
    second.copyCoefficientsFrom(first);
    const std::vector<double> x = noise(2 * kBlock, 7);
    EXPECT_EQ(run(first, x), run(second, x));
    EXPECT_NE(run(first, x), x);
}
} // namespace

}  // namespace biquad_cascade_tests
