/*
 * Computes the decibel curves for the equaliser and for loudness compensation on one fixed
 * frequency grid. The equaliser evaluates closed-form shelf responses point by point, while
 * compensation designs two biquad shelves in turn and multiplies their magnitudes. Both use
 * workCurve as scratch, so its contents last only until the next computation; the finished curves
 * and ranges stay in their own members.
 */
#include "ui/sketches/SidebarCurves.h"
#include "ui/sketches/SketchDecibels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// The shelf gains' scale.
constexpr float shelfGainScale = 8.656169891357422f;

// The low shelf's slope S, gain factor G and curve offset O by output level, at 5 dB steps from
// -60 dB to +20 dB.
constexpr std::array<float, 17> lowShelfSlope{0.248768f, 0.357205f, 0.386035f, 0.383084f, 0.365387f, 0.341255f,
                                              0.314384f, 0.285597f, 0.261158f, 0.241906f, 0.2278f,   0.219264f,
                                              0.219264f, 0.21976f,  0.229104f, 0.244522f, 0.266733f};
// Entry k stands for -60 + 5k dB, so entry 12 is 0 dB. The factor is multiplied by minus the
// level: at -20 dB entry 8 gives 0.602356 * 20, a boost of about 12 dB.
constexpr std::array<float, 17> lowShelfGain{0.41949f,  0.493964f, 0.532233f, 0.55634f,  0.573523f, 0.586375f,
                                             0.595438f, 0.599462f, 0.602356f, 0.604975f, 0.606415f, 0.607881f,
                                             0.607881f, 0.610292f, 0.611498f, 0.612732f, 0.614317f};
constexpr std::array<float, 17> curveOffset{-4.94702f,  -3.968111f, -3.21603f, -2.622978f, -2.143483f, -1.746143f,
                                            -1.408799f, -1.115573f, -0.85495f, -0.618513f, -0.400066f, -0.195028f,
                                            0.0f,       0.187556f,  0.369526f, 0.547313f,  0.721968f};

std::vector<double> toDouble(const float* values, unsigned n)
{
    return std::vector<double>(values, values + n);
}

// Response 0 leaves 0 dB, and response 1 gives the full shelf. A gain of 6 makes k about 1, so a
// response of 0.5 yields the logarithm of 1.5. Working on the absolute gain and negating at the
// end makes a cut the exact mirror of a boost.
float shelfDecibels(float gain, float response)
{
    const float k = std::exp(std::fabs(gain) / shelfGainScale) - 1.0f;
    const float dB = decibelsPerNeper * std::log(1.0f + k * response);
    return gain < 0.0f ? -dB : dB;
}
} // namespace

SidebarCurves::SidebarCurves(const float* frequencies_, unsigned pointCount_, double sampleRate)
    : pointCount(pointCount_), frequencies(pointCount_), bassCurve(pointCount_), compensationCurve(pointCount_),
      workCurve(pointCount_), mResponse(toDouble(frequencies_, pointCount_).data(), pointCount_, 1,
                                        static_cast<double>(static_cast<float>(sampleRate))),
      mMagnitude(pointCount_)
{
    std::copy(frequencies_, frequencies_ + pointCount_, frequencies.data());
}

float SidebarCurves::computeEqualisation(float bassGain, float trebleGain, float bassFreq, float trebleFreq)
{
    for (unsigned i = 0; i < pointCount; ++i)
    {
        const float f = frequencies[i];
        const float trebleRatio = f / trebleFreq;
        const float bassRatio = f / bassFreq;
        // The treble response climbs from 0 towards 1 and is 0.293 at its corner; the bass
        // response falls from 1 and is 0.707 at its corner. Both corner frequencies must be
        // non-zero.
        workCurve[i] = shelfDecibels(trebleGain, 1.0f - 1.0f / std::sqrt(1.0f + trebleRatio * trebleRatio));
        bassCurve[i] = shelfDecibels(bassGain, 1.0f / std::sqrt(1.0f + bassRatio * bassRatio)) + workCurve[i];
    }
    equalisationRange = std::max(std::max(std::fabs(bassGain), std::fabs(trebleGain)) + 1.0f, 4.5f);
    return equalisationRange;
}

void SidebarCurves::shelfMagnitude(unsigned kind, double frequency, double gainDb, double slope, KRNArray<float>& out)
{
    // Each design overwrites the shared section, so the magnitudes have to be copied to out before
    // the next shelf is designed. They stay linear here; the caller takes the logarithm.
    designBiquadCascade<double>(mResponse.sections(), kind, false, mResponse.sampleRate(), frequency, gainDb, slope,
                                1.0);
    mResponse.magnitude(mMagnitude.data(), mResponse.sections(), 1);
    for (unsigned i = 0; i < pointCount; ++i)
        out[i] = static_cast<float>(mMagnitude[i]);
}

KRNRange<float> SidebarCurves::computeCompensation(float outputGain, float dim, float dimLevel, float compensation)
{
    const float level = outputGain + (dim != 0.0f ? dimLevel : 0.0f);
    // 100 % applies half of the computed curve.
    const float amount = compensation * 0.01f * 0.5f;
    const float clamped = std::clamp(level, -60.0f, 20.0f);

    // Quiet output gets a treble boost: -40 dB gives +9.6 dB.
    shelfMagnitude(HighShelf, 10100.0, -0.24 * clamped, 1.1, compensationCurve);

    // Position in the tables: -42 dB gives 3.6, so entry 3 is blended 0.6 of the way to entry 4.
    const float x = std::clamp((60.0f + clamped) * 16.0f / 80.0f, 0.0f, 16.0f);
    const auto i = static_cast<std::size_t>(std::floor(x));
    const float t = x - static_cast<float>(i);
    // At +20 dB i is 16 and t is 0; capping j keeps j + 1 on the last entry instead of past the
    // end.
    const std::size_t j = std::min<std::size_t>(i, 15);
    const auto lookUp = [&](const std::array<float, 17>& table) { return table[i] + (table[j + 1] - table[i]) * t; };
    const float slope = lookUp(lowShelfSlope);
    const float gain = lookUp(lowShelfGain);
    const float offset = lookUp(curveOffset);

    shelfMagnitude(LowShelf, 125.0, -gain * clamped, slope, workCurve);
    // One logarithm of the product equals the sum of both shelves in dB.
    for (unsigned n = 0; n < pointCount; ++n)
        compensationCurve[n] = (decibelsPerNeper * std::log(compensationCurve[n] * workCurve[n]) + offset) * amount;

    const float* first = compensationCurve.data();
    const float* last = first + pointCount;
    KRNRange<float> range = level <= 0.0f ? KRNRange<float>{offset - 1.5f, *std::max_element(first, last) + 1.5f}
                                          : KRNRange<float>{*std::min_element(first, last) - 1.5f, offset - 1.5f};
    // The view spans at least -4.5 to +4.5 dB. At -60 dB the offset of -4.947 lowers the bottom to
    // about -6.45.
    range.lo = std::min(range.lo, -4.5f);
    range.hi = std::max(range.hi, 4.5f);
    compensationRange = range;
    return range;
}
