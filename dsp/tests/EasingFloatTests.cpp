// Smoothed values: ramp lengths, the cubic from rest, retargeting, snapping after reset,
// the rendering chain and the equal-power crossfade.
#include "dsp/KRNEasingFloat.h"
#include "dsp/KRNUnaryOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace easing_float_tests {

namespace
{
// Drives values that ease towards a target, in float and double, and compares the rendered samples
// with closed formulas. A test sets slope, span or clamp first, then the target, then calls
// advance, which renders the next stretch. current() gives the raw value, while buffer() and
// output() give it after the chain of operations. samplesToTarget and render call advance
// themselves, so using them moves the value on.
constexpr unsigned int kBlock = 64;

KRNAudioConfig configAt(double sampleRate, unsigned int blockSize = kBlock,
                        std::shared_ptr<KRNResetter> resetter = nullptr)
{
    return {blockSize, sampleRate, std::move(resetter), 1};
}

// 3t² − 2t³: the ease from rest to rest.
double smoothstep(double t)
{
    return 3.0 * t * t - 2.0 * t * t * t;
}

// Advances one sample at a time until the value sits on its target; returns the count.
template <typename T>
unsigned int samplesToTarget(KRNEasingFloat<T>& value)
{
    unsigned int n = 0;
    while (value.current() != value.target() && n < 10'000'000)
    {
        value.advance(1);
        ++n;
    }
    return n;
}

// Renders n samples in blocks and returns them.
template <typename T>
std::vector<T> render(KRNEasingFloat<T>& value, unsigned int n, unsigned int block = kBlock)
{
    std::vector<T> samples;
    while (n > 0)
    {
        const unsigned int step = std::min(n, block);
        value.advance(step);
        // The block in which a ramp ends still counts as ramping, so its samples come from the
        // buffer; after that one output stands for the whole step.
        if (value.isRamping())
            samples.insert(samples.end(), value.buffer(), value.buffer() + step);
        else
            samples.insert(samples.end(), step, value.output());
        n -= step;
    }
    return samples;
}

struct LengthCase
{
    const char* what;
    double sampleRate;
    double slopePerSecond;
    double span;
    double target;
    double time;
    unsigned int samples;
};

TEST(KRNEasingFloat, RampTakesTheLongerOfTheTimeAndTheSlopeLimit)
{
    // The time is scaled by span / slope. In the first case that gives 1/10 · 0.25 s = 1200
    // samples, but a step of 1 at 10 per second needs 4800, so the slope wins. A step of 0.01
    // needs only 48, so there the 1200 decide. With span 12 and slope 240, time 1 means 0.05 s or
    // 2400 samples.
    const LengthCase cases[] = {
        {"slope decides over time 0.25", 48000, 10, 1, 1, 0.25, 4800},
        {"time 0 runs at the maximum slope", 48000, 10, 1, 1, 0, 4800},
        {"time decides for a small step", 48000, 10, 1, 0.01, 0.25, 1200},
        {"span scales the time", 48000, 240, 12, 6, 1, 2400},
        {"a step within one sample's slope", 48000, 10, 1, 1e-5, 0, 1},
        {"biquad fade at 44.1 kHz", 44100, 6.666666666666667, 1, 1, 0.25, 6615},
        {"biquad fade at 48 kHz", 48000, 6.666666666666667, 1, 1, 0.25, 7200},
    };
    for (const LengthCase& k : cases)
    {
        SCOPED_TRACE(k.what);
        KRNEasingFloat<double> d(configAt(k.sampleRate));
        d.setSpan(k.span);
        // The table gives the slope per second but the setter takes it per sample: 10 at 48 kHz
        // becomes about 0.000208. Slope and span come before the target, whose ramp length depends
        // on both.
        d.setMaxSlope(k.slopePerSecond / k.sampleRate);
        d.setTarget(k.target, k.time);
        EXPECT_EQ(samplesToTarget(d), k.samples);

        // The float ramp must take the same number of samples, although values such as 10/48000
        // round differently in float.
        KRNEasingFloat<float> f(configAt(k.sampleRate));
        f.setSpan(float(k.span));
        f.setMaxSlope(float(k.slopePerSecond / k.sampleRate));
        f.setTarget(float(k.target), float(k.time));
        EXPECT_EQ(samplesToTarget(f), k.samples);
    }

    KRNEasingFloat<double> overSamples(configAt(48000));
    overSamples.setTargetOverSamples(100, 1e-3);
    EXPECT_EQ(samplesToTarget(overSamples), 100u);
}

TEST(KRNEasingFloat, RampFromRestIsTheExactCubicAcrossBlocks)
{
    KRNEasingFloat<double> d(configAt(48000));
    KRNEasingFloat<float> f(configAt(48000));
    d.setMaxSlope(1.0);
    f.setMaxSlope(1.0f);
    // The length is given directly in samples; a slope of 1 per sample would need only 2 for this
    // step, so it does not lengthen the ramp.
    d.setTargetOverSamples(100, 2.0);
    f.setTarget(2.0f, 100.0f); // span 1 / slope 1 × 100

    for (unsigned int block = 0; block < 2; ++block)
    {
        d.advance(kBlock);
        f.advance(kBlock);
        EXPECT_TRUE(d.isRamping());
        for (unsigned int i = 0; i < kBlock; ++i)
        {
            const unsigned int k = block * kBlock + i;
            // Sample k shows the ramp after k + 1 steps, so the first is 2 · smoothstep(0.01) =
            // 0.000596 and k = 99 reaches 2. The limit of 1 covers the 28 samples left in the
            // second block.
            const double expected = 2.0 * smoothstep(std::min((k + 1) / 100.0, 1.0));
            EXPECT_NEAR(d.buffer()[i], expected, 1e-14) << "sample " << k;
            EXPECT_NEAR(f.buffer()[i], expected, 2e-6) << "sample " << k;
        }
    }
    // The ramp ended in the second block: its last sample is the target itself.
    EXPECT_EQ(d.buffer()[kBlock - 1], 2.0);
    EXPECT_EQ(d.current(), 2.0);
    // previous() is the sample before the last one rendered, not the last value of the block
    // before.
    EXPECT_EQ(d.previous(), d.buffer()[kBlock - 2]);
    // Still flagged for the block that ended it; settled from the next.
    d.advance(kBlock);
    EXPECT_FALSE(d.isRamping());
    EXPECT_EQ(d.output(), 2.0);
    // A settled value still fills the whole buffer, so a reader can use it without asking
    // isRamping() first.
    for (unsigned int i = 0; i < kBlock; ++i)
        EXPECT_EQ(d.buffer()[i], 2.0);
}

TEST(KRNEasingFloat, RetargetDuringARampNeverSwingsBeyondTheOldTarget)
{
    struct Case
    {
        double from, oldTarget, newTarget;
    };
    // A reversal three quarters into a ramp carries the old ramp's slope; unbounded, the new
    // cubic would overshoot the old target before turning.
    for (const Case k : {Case{1.0, 0.0, 0.05}, Case{0.0, 1.0, 0.95}})
    {
        SCOPED_TRACE(std::to_string(k.from) + " to " + std::to_string(k.oldTarget) + " then " +
                     std::to_string(k.newTarget));
        KRNEasingFloat<double> value(configAt(48000));
        value.setMaxSlope(1.0);
        value.jumpTo(k.from);
        value.setTargetOverSamples(400, k.oldTarget);
        // At 300 of 400 samples the first case stands at 1 − 0.84375 = 0.15625, still falling by
        // about 0.0028 per sample. A cubic that kept this slope on its way to 0.05 would reach
        // about −0.038 a third of the way along.
        render(value, 300);
        value.setTargetOverSamples(400, k.newTarget);
        // 500 samples outlast the 400 of the second ramp, so the last one must be the new target.
        const std::vector<double> samples = render(value, 500);
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        if (k.oldTarget < k.from)
            EXPECT_EQ(*low, k.oldTarget); // reached and held, never passed
        else
            EXPECT_EQ(*high, k.oldTarget);
        EXPECT_EQ(samples.back(), k.newTarget);
    }
}

TEST(KRNEasingFloat, HardClampsLimitEveryRampSample)
{
    KRNEasingFloat<double> value(configAt(48000));
    value.setMaxSlope(1.0);
    value.setUpperClamp(0.5);
    value.setTargetOverSamples(100, 1.0);
    const std::vector<double> samples = render(value, 200);
    // Equality shows that the ramp gets to the limit and does not stop short of it.
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 0.5);
    EXPECT_EQ(value.current(), 0.5);
}

TEST(KRNEasingFloat, SettingTheCurrentValueStopsARampWhereItStands)
{
    KRNEasingFloat<double> value(configAt(48000));
    // The value starts at 0, so this target changes nothing and starts no ramp, despite the time
    // of 1.
    value.setTarget(0.0, 1.0);
    EXPECT_FALSE(value.isRamping());

    value.setTarget(1.0, 0.0);
    value.advance(kBlock);
    const double reached = value.current();
    ASSERT_GT(reached, 0.0);
    // A target equal to the current value ends the running ramp at once; the time given is not
    // used.
    value.setTarget(reached, 1.0);
    EXPECT_FALSE(value.isRamping());
    value.advance(kBlock);
    EXPECT_EQ(value.output(), reached);
    EXPECT_EQ(value.buffer()[kBlock - 1], reached);
}

TEST(KRNEasingFloat, ResetMakesTheNextTargetsJumpUntilTheNextBlock)
{
    // The value receives this resetter through its configuration, so resetAll() reaches it without
    // a direct call.
    auto unit = std::make_shared<KRNResetter>();
    KRNEasingFloat<double> value(configAt(48000, kBlock, unit));
    unit->resetAll();
    EXPECT_TRUE(value.snapNext());

    value.setTarget(1.0, 0.25);
    EXPECT_FALSE(value.isRamping());
    EXPECT_EQ(value.current(), 1.0);
    // The second target jumps too: snapping lasts until the next advance, not just for one target.
    // The jump also fills the buffer, which can be read before any advance.
    value.setTarget(2.0, 0.25);
    EXPECT_EQ(value.output(), 2.0);
    EXPECT_EQ(value.buffer()[0], 2.0);

    value.advance(kBlock);
    EXPECT_FALSE(value.snapNext());
    value.setTarget(3.0, 0.25);
    EXPECT_TRUE(value.isRamping());

    // An advance without a target in between also ends the snapping.
    value.reset();
    value.advance(kBlock);
    value.setTarget(4.0, 0.25);
    EXPECT_TRUE(value.isRamping());
}

TEST(KRNEasingFloat, InfiniteSlopeMakesEveryTargetAJump)
{
    KRNEasingFloat<float> value(configAt(44100));
    value.setMaxSlope(std::numeric_limits<float>::infinity());
    // Ends any snapping still pending from construction, so the jump below can only come from the
    // slope.
    value.advance(kBlock);
    value.setTarget(0.75f, 1.0f);
    EXPECT_FALSE(value.isRamping());
    EXPECT_EQ(value.output(), 0.75f);
    // previous() jumps as well, so nothing is left between the last two samples for a reader to
    // interpolate.
    EXPECT_EQ(value.previous(), 0.75f);
}

struct OperationCase
{
    int code;
    double (*reference)(double);
};

// Lambdas without captures convert to the plain function pointer the case holds. The last entry
// expects a code of 42 to leave the value unchanged.
const OperationCase kOperations[] = {
    {KRNUnaryOperation::DecibelsToGain, [](double x) { return std::pow(10.0, x / 20.0); }},
    {KRNUnaryOperation::Exp, [](double x) { return std::exp(x); }},
    {KRNUnaryOperation::Exp2, [](double x) { return std::pow(2.0, x); }},
    {KRNUnaryOperation::Abs, [](double x) { return std::fabs(x); }},
    {KRNUnaryOperation::Square, [](double x) { return x * x; }},
    {KRNUnaryOperation::SquareRoot, [](double x) { return std::sqrt(x); }},
    {KRNUnaryOperation::CubeRoot, [](double x) { return std::cbrt(x); }},
    {KRNUnaryOperation::FourthRoot, [](double x) { return std::sqrt(std::sqrt(x)); }},
    {KRNUnaryOperation::OneMinus, [](double x) { return 1.0 - x; }},
    {KRNUnaryOperation::Log, [](double x) { return std::log(x); }},
    {42, [](double x) { return x; }},
};

template <typename T>
void expectOperationsMatch(double tolerance)
{
    for (const OperationCase& op : kOperations)
    {
        SCOPED_TRACE("code " + std::to_string(op.code));
        KRNEasingFloat<T> value(configAt(48000));
        value.addUnaryOperation(op.code);
        value.setMaxSlope(T(1));

        value.jumpTo(T(2.5));
        // The tolerance is relative to the size of the result; fabs is needed because 1 − 2.5 is
        // negative.
        EXPECT_NEAR(value.output(), op.reference(2.5), tolerance * std::fabs(op.reference(2.5)));
        EXPECT_EQ(value.buffer()[0], value.output());
        EXPECT_EQ(value.current(), T(2.5)); // the chain acts on the rendered value only

        // While ramping, sample by sample on the cubic from 2.5 to 4.
        value.setTarget(T(4), T(40));
        value.advance(32);
        for (unsigned int i = 0; i < 32; ++i)
        {
            const double raw = 2.5 + 1.5 * smoothstep((i + 1) / 40.0);
            EXPECT_NEAR(value.buffer()[i], op.reference(raw), tolerance * std::fabs(op.reference(raw))) << i;
        }
    }
}

TEST(KRNEasingFloat, OperationChainMatchesTheMathematicalFunctions)
{
    expectOperationsMatch<double>(1e-14);
    expectOperationsMatch<float>(2e-6);

    KRNEasingFloat<double> gain(configAt(48000));
    gain.addUnaryOperation(KRNUnaryOperation::DecibelsToGain);
    gain.jumpTo(-6.0);
    EXPECT_NEAR(gain.output(), 0.501187, 1e-6);

    // Operations apply in the order they were added: −6 dB becomes 0.501 and then 0.251. Squaring
    // first would give 36 dB, a gain of about 63.
    KRNEasingFloat<double> power(configAt(48000));
    power.addUnaryOperation(KRNUnaryOperation::DecibelsToGain);
    power.addUnaryOperation(KRNUnaryOperation::Square);
    power.jumpTo(-6.0);
    EXPECT_NEAR(power.output(), std::pow(10.0, -0.6), 1e-15);
}

TEST(KRNEasingFloat, BlockSizeZeroKeepsAScalarValueWithoutWritingOutOfBounds)
{
    KRNEasingFloat<double> value(configAt(48000, 0));
    value.addUnaryOperation(KRNUnaryOperation::DecibelsToGain);
    // Even with block size 0 the first buffer element must be readable. It holds 0 until something
    // is rendered, not the gain of 1 that 0 dB would give.
    EXPECT_EQ(value.buffer()[0], 0.0);
    value.jumpTo(20.0);
    EXPECT_NEAR(value.output(), 10.0, 1e-13);
    EXPECT_EQ(value.buffer()[0], value.output());
    value.reset();
    // The reset just before makes this target jump, so −20 dB gives 0.1 without an advance.
    value.setTarget(-20.0, 1.0);
    EXPECT_NEAR(value.output(), 0.1, 1e-15);
}

TEST(KRNEasingFloat, EqualPowerCrossfadeFollowsSineAndCosine)
{
    constexpr unsigned int n = 16;
    std::vector<float> first(n), second(n), scratch(n), out(n);
    for (unsigned int i = 0; i < n; ++i)
    {
        // The inputs differ in sign and slope, so swapped weights or swapped samples would show.
        first[i] = 1.0f + float(i);
        second[i] = -0.5f * float(i) - 3.0f;
    }
    KRNEasingFloat<float> value(configAt(48000, n));
    value.setMaxSlope(1.0f);

    // Calls the crossfade three times without an advance in between, so each call has to use the
    // same rendered weights and leave the value where it is.
    auto expectMix = [&](auto weightOf) {
        // Separate output, then written over either input.
        value.equalPowerCrossfade(scratch.data(), first.data(), second.data(), out.data(), n);
        // Copies keep first and second intact, since the expected mix below is computed from them
        // after the outputs are written.
        std::vector<float> overFirst = first, overSecond = second;
        value.equalPowerCrossfade(scratch.data(), overFirst.data(), second.data(), overFirst.data(), n);
        value.equalPowerCrossfade(scratch.data(), first.data(), overSecond.data(), overSecond.data(), n);
        for (unsigned int i = 0; i < n; ++i)
        {
            // The weight w turns into an angle of w · π/2: 0 passes only the second input and 1
            // only the first, while 0.3 gives about 0.454 and 0.891, whose squares add up to 1.
            const double angle = weightOf(i) * 1.5707963267948966;
            const double expected = first[i] * std::sin(angle) + second[i] * std::cos(angle);
            EXPECT_NEAR(out[i], expected, 1e-5) << i;
            EXPECT_NEAR(overFirst[i], expected, 1e-5) << i;
            EXPECT_NEAR(overSecond[i], expected, 1e-5) << i;
        }
    };

    value.jumpTo(0.0f);
    expectMix([](unsigned int) { return 0.0; });
    value.jumpTo(1.0f);
    expectMix([](unsigned int) { return 1.0; });
    value.jumpTo(0.3f);
    // The reference uses 0.3 rounded to float, the same value that was set.
    expectMix([](unsigned int) { return double(0.3f); });
    value.jumpTo(0.0f);
    // The ramp lasts 32 samples and 16 are rendered, so the weight climbs from near 0 to 0.5
    // within this block. The advance must come first, as it renders the weights that the crossfade
    // reads.
    value.setTarget(1.0f, 32.0f);
    value.advance(n);
    ASSERT_TRUE(value.isRamping());
    expectMix([](unsigned int i) { return smoothstep((i + 1) / 32.0); });
}
} // namespace

}  // namespace easing_float_tests
