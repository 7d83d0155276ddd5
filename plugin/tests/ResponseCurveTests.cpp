// The response curve a host draws for the bass and treble settings, and the names it shows.
#include "plugin/ZebProcessorNames.h"
#include "plugin/ZebResponseCurve.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace response_curve_tests {

namespace
{
namespace Index = ParameterIndex;

using CurveType = juce::AudioProcessor::CurveData::Type;

// 24 parameters at their defaults, set as the host sets them.
struct CurveFixture : ::testing::Test
{
    // owned keeps the parameters alive while parameters holds the same ones as bare pointers, the
    // form responseCurve takes; both are filled in index order.
    CurveFixture()
    {
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            owned[index] = std::make_unique<juce::ZebAudioParameter>(index, parameterSpecs[index].defaultValue);
            parameters[index] = owned[index].get();
        }
    }

    void set(unsigned index, float plain) { parameters[index]->setValue(normalisedValueFromPlain(index, plain)); }

    juce::AudioProcessor::CurveData equaliserCurve() const { return responseCurve(CurveType::EQ, parameters); }

    std::array<std::unique_ptr<juce::ZebAudioParameter>, parameterCount> owned;
    std::array<juce::ZebAudioParameter*, parameterCount> parameters{};
};

// The first-order shelf of g dB as its textbook formula in double precision.
double shelf(double gain, double shape)
{
    // The divisor is 6 / ln 2, so a gain of 6 gives k = 1. With shape 1 that is 20 log10(2) =
    // 6.021 dB, with 1/sqrt(2) 4.645 dB, and with shape 0 nothing.
    const double k = std::exp(std::fabs(gain) / 8.656170245333781) - 1.0;
    // The magnitude is worked out from the absolute gain and the sign put back last, so -g gives
    // exactly the negative of g.
    return std::copysign(20.0 / std::log(10.0) * std::log(1.0 + k * shape), gain);
}

TEST_F(CurveFixture, FlatAtZeroGain)
{
    set(Index::bassGain, 0.0f);
    set(Index::trebleGain, 0.0f);
    const auto curve = equaliserCurve();
    ASSERT_TRUE(curve.curve);
    // Exact zeros, also at 0 Hz and beyond the drawn 20 to 20000 Hz.
    for (const float f : {0.0f, 20.0f, 250.0f, 1000.0f, 20000.0f, 96000.0f})
        EXPECT_EQ(curve.curve(f), 0.0f) << f;
}

TEST_F(CurveFixture, BassBoostOfSixDecibels)
{
    set(Index::bassGain, 6.0f);
    set(Index::bassFreq, 250.0f);
    set(Index::trebleGain, 0.0f);
    const auto curve = equaliserCurve();
    EXPECT_NEAR(curve.curve(250.0f), 4.645, 5e-4);
    EXPECT_NEAR(curve.curve(250.0f), shelf(6.0, 1.0 / std::sqrt(2.0)), 1e-5);
    // Far below the corner the shape is nearly 1 and the full shelf shows, 6.021 dB for a setting
    // of 6.
    EXPECT_NEAR(curve.curve(0.01f), 6.0 * 20.0 / std::log(10.0) / 8.656170245333781, 1e-4);
    EXPECT_NEAR(curve.curve(0.01f), 6.021, 5e-4);
    // Ten times the corner frequency: 10 * 10 + 1 = 101, a shape of about 0.0995 and 0.82 dB left.
    EXPECT_NEAR(curve.curve(2500.0f), shelf(6.0, 1.0 / std::sqrt(101.0)), 1e-5);
}

TEST_F(CurveFixture, BassAndTrebleAddAndACutMirrorsTheBoost)
{
    set(Index::bassGain, -6.0f);
    set(Index::bassFreq, 120.0f);
    set(Index::trebleGain, 4.5f);
    set(Index::trebleFreq, 5000.0f);
    const auto mixed = equaliserCurve();
    for (const double f : {20.0, 120.0, 1000.0, 5000.0, 16000.0})
    {
        const double low = shelf(-6.0, 1.0 / std::sqrt((f / 120.0) * (f / 120.0) + 1.0));
        // The treble shape is one minus the bass form: 0 at 0 Hz, 0.293 at its corner, towards 1
        // above. The two shelves add in decibels.
        const double high = shelf(4.5, 1.0 - 1.0 / std::sqrt((f / 5000.0) * (f / 5000.0) + 1.0));
        EXPECT_NEAR(mixed.curve(static_cast<float>(f)), low + high, 2e-5) << f;
    }

    set(Index::bassGain, 6.0f);
    set(Index::trebleGain, 0.0f);
    const auto boost = equaliserCurve();
    set(Index::bassGain, -6.0f);
    const auto cut = equaliserCurve();
    // With the treble at zero the two curves differ in the sign of the bass gain alone, so the
    // mirror must be exact.
    for (const float f : {20.0f, 120.0f, 1000.0f, 20000.0f})
        EXPECT_EQ(cut.curve(f), -boost.curve(f)) << f;
}

TEST_F(CurveFixture, CurveKeepsTheValuesOfItsTimeAndItsRanges)
{
    set(Index::bassGain, 6.0f);
    set(Index::bassFreq, 250.0f);
    const auto curve = equaliserCurve();
    const float before = curve.curve(250.0f);
    set(Index::bassGain, -12.0f);
    // The curve holds the values it was built from; a later parameter change needs a new curve to
    // show.
    EXPECT_EQ(curve.curve(250.0f), before);
    EXPECT_EQ(curve.xRange, juce::Range<float>(20.0f, 20000.0f));
    EXPECT_EQ(curve.yRange, juce::Range<float>(-18.0f, 18.0f));
    EXPECT_TRUE(curve.xMeterID.isEmpty());
    EXPECT_TRUE(curve.yMeterID.isEmpty());
}

TEST_F(CurveFixture, CurveStaysFiniteEverywhere)
{
    set(Index::bassGain, 15.0f);
    const auto curve = equaliserCurve();
    // NaN gets a fixed value of -144, where the infinite and the negative frequency need only give
    // something finite.
    EXPECT_EQ(curve.curve(std::numeric_limits<float>::quiet_NaN()), -144.0f);
    EXPECT_TRUE(std::isfinite(curve.curve(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isfinite(curve.curve(-1.0e30f)));
}

TEST_F(CurveFixture, OtherCurveTypesAreEmpty)
{
    for (const CurveType type : {CurveType::Dynamics, CurveType::GainReduction, CurveType::Unknown})
    {
        const auto curve = responseCurve(type, parameters);
        // An empty function tests false, so a caller has to check it before the call.
        EXPECT_FALSE(curve.curve);
        EXPECT_EQ(curve.xRange, juce::Range<float>());
        EXPECT_EQ(curve.yRange, juce::Range<float>());
        EXPECT_TRUE(curve.xMeterID.isEmpty());
    }
}

TEST(ProcessorNames, NameAndShorterNamesLongestFirst)
{
    EXPECT_EQ(processorName(), "Tessaphon Studio");
    const juce::StringArray names = alternateProcessorNames();
    ASSERT_EQ(names.size(), 11);
    EXPECT_EQ(names[0], "Krn Tessaphon Studio 3");
    EXPECT_EQ(names[10], "T");
    // Starts at 1 to compare with the name before; equal lengths are allowed.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LE(names[i].length(), names[i - 1].length());
}
} // namespace

}  // namespace response_curve_tests
