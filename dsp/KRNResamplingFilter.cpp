/*
 * Designs low-pass filters for rate conversion. A quality preset and the conversion geometry first
 * give the attenuation, cutoff, window parameter and odd tap count, from which the caller can size
 * the tap array. The design step then builds a windowed sinc of that length, converts it to
 * minimum phase if asked, reverses it and scales it last.
 */
#include "dsp/KRNResamplingFilter.h"

#include "dsp/KRNFIRDesigner.h"
#include "dsp/KRNKaiserWindow.h"
#include "platform/VectorPlatform.h"
#include "vector/KRNActiveSIMD.h"
#include "vector/KRNArray.h"
#include "vector/VectorFFT.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <iterator>
#include <new>
#include <numbers>

namespace
{
// How a preset places its passband edge.
enum class Passband
{
    // A fraction of the lower rate's Nyquist frequency.
    Fraction,
    // 0.9771 × the given frequency over half the lower rate, kept within 0.75 … 0.9.
    AudibleClamped,
    // The given frequency over half the lower rate.
    Hertz,
};

struct Preset
{
    double attenuationDb;
    Passband rule;
    // Hertz under the AudibleClamped and Hertz rules, a fraction of the lower Nyquist frequency
    // under Fraction.
    double passband;
    // Stopband edge, a fraction of the lower rate's Nyquist frequency.
    double stopband;
};

constexpr Preset kPresets[] = {
    {132.0, Passband::AudibleClamped, 40000.0, 1.02},
    {120.0, Passband::AudibleClamped, 38000.0, 1.02},
    {162.0, Passband::Fraction, 0.93, 1.02},
    {168.0, Passband::Fraction, 0.93, 1.01},
    {186.0, Passband::Fraction, 0.93, 1.01},
    {192.0, Passband::Fraction, 0.93, 0.997},
    {120.0, Passband::Fraction, 0.9070294784580499, 1.09297052154195},
    {100.0, Passband::Fraction, 0.4985, 1.02},
    {100.0, Passband::Hertz, 10000.0, 1.02},
};
constexpr unsigned int kFallbackQuality = 2;
constexpr double kMinimumPhaseExtraDb = 12.0;

double passbandEdge(const Preset& preset, double lowerRate)
{
    switch (preset.rule)
    {
    // A lower rate of 48000 with 40000 gives 0.814; 96000 gives 0.407, which is raised to 0.75.
    case Passband::AudibleClamped: return std::min(std::max(preset.passband / lowerRate * 0.9771, 0.75), 0.9);
    case Passband::Hertz: return preset.passband / (lowerRate * 0.5);
    case Passband::Fraction: break;
    }
    return preset.passband;
}

// The magnitude curve handed to the cepstrum stays within ±300 dB.
constexpr double kLowestMagnitude = 1.0000000000000013e-15;
constexpr double kHighestMagnitude = 999999999999998.9;

int asCount(unsigned int n)
{
    return static_cast<int>(n);
}
} // namespace

KRNResamplingFilterShape chooseFilter(int quality, bool minimumPhase, const KRNResamplingGeometry& geometry)
{
    // A negative quality becomes a huge unsigned value, so the single bound check below sends it
    // to the fallback as well.
    const unsigned int index = static_cast<unsigned int>(quality);
    const Preset& preset = kPresets[index < std::size(kPresets) ? index : kFallbackQuality];
    const double p = passbandEdge(preset, geometry.lowerRate);
    const double s = preset.stopband;
    const double a = preset.attenuationDb + (minimumPhase ? kMinimumPhaseExtraDb : 0.0);
    const double r = geometry.rateMultiple;
    const double twoK = 2.0 * geometry.tapMultiple;

    KRNResamplingFilterShape shape{};
    shape.attenuationDb = a;
    // The cutoff lies midway between the band edges: 0.93 and 1.02 at a rate multiple of 2 give
    // 0.4875.
    shape.cutoff = (p + s) * (1.0 / r) * 0.5;
    // Kaiser's estimate of the length for this attenuation and transition width, rounded up to
    // a multiple of 2k, plus one.
    const double units = std::ceil((1.0 / (s * (1.0 / r) - shape.cutoff)) * ((a - 7.95) / 14.357078426905355) / twoK);
    const double even = units * twoK;
    // Tested while still a double, because converting an out-of-range value to an integer is
    // undefined. The negated form also catches NaN. A count that passes still fits an int after
    // the plus one, as the vector routines need.
    if (!(even < static_cast<double>(INT_MAX)))
        throw std::bad_alloc();
    shape.numTaps = static_cast<unsigned int>(even) | 1u;
    // Kaiser's formula for attenuations above 50 dB, which every preset exceeds.
    shape.beta = 0.1102 * (a - 8.7);
    return shape;
}

void designFilter(const KRNResamplingFilterShape& shape, bool minimumPhase, double gain, double* h)
{
    const unsigned int n = shape.numTaps;
    const int count = asCount(n);
    // The sinc of cutoff c over x = (i − ⌊N/2⌋)·c·π, with its value c at the centre.
    KRNArray<double> x(n, false);
    const unsigned int centre = n / 2; // ⌊N/2⌋
    const double start = -static_cast<double>(centre);
    const double step = 1.0;
    vplat::vDSP_vrampD(&start, &step, x.data(), 1, n);
    vKRN_activeSIMD->vsMul(x.data(), shape.cutoff, x.data(), n);
    vKRN_activeSIMD->vsMul(x.data(), std::numbers::pi, x.data(), n);
    vplat::vvsin(h, x.data(), &count);
    // At the centre x is exactly 0 and the division would give NaN; 1/1 stands in for the limit,
    // so the scaling by the cutoff leaves c there.
    for (unsigned int i = 0; i < n; ++i)
        if (x[i] == 0.0)
        {
            h[i] = 1.0;
            x[i] = 1.0;
        }
    // vDSP_vdivD takes the divisor first: this is h = h / x.
    vplat::vDSP_vdivD(x.data(), 1, h, 1, h, 1, n);
    vKRN_activeSIMD->vsMul(h, shape.cutoff, h, n);

    KRNArray<double> window(n, false);
    kaiserWindow(window.data(), n, false, shape.beta);
    vKRN_activeSIMD->vMul(window.data(), h, n);

    // Conversion works on natural order, so it comes before the reversal. The sum is taken after
    // both the window and the conversion, since each can change it.
    if (minimumPhase)
        makeMinimumPhase(h, n);
    vplat::vDSP_vrvrsD(h, 1, n);

    double sum = 0.0;
    vplat::vDSP_sveD(h, 1, &sum, n);
    const double scale = 1.0 / sum * gain;
    if (scale != 1.0)
        vKRN_activeSIMD->vsMul(h, scale, h, n);
}

void makeMinimumPhase(double* h, unsigned int n)
{
    // For 641 taps bit_ceil gives 1024, hence 8192 points and 4096 bins. The zero padding keeps
    // time aliasing of the cepstrum small.
    const unsigned int points = 8 * std::bit_ceil(n);
    const unsigned int bins = points / 2;
    KRNArray<double> re(points, true);
    KRNArray<double> im(points, true);
    std::copy(h, h + n, re.data());
    vKRN_FFT::Fwd_CtoC<double>(points).execute(re.data(), im.data(), re.data(), im.data());
    vplat::vDSP_vdistD(re.data(), 1, im.data(), 1, re.data(), 1, bins);

    KRNFIRDesigner designer(nullptr, points, false);
    vplat::vDSP_vclipD(re.data(), 1, &kLowestMagnitude, &kHighestMagnitude, designer.magnitude(), 1, bins);
    // The imaginary parts are no longer needed once the magnitudes are taken, so their array
    // receives the full-length result, of which the first n taps are kept.
    designer.designFromMagnitude(im.data(), false);
    std::copy(im.data(), im.data() + n, h);
}
