/*
 * Turns a filter kind, frequency, gain, Q or slope, and order into second-order sections.
 * designBiquadCascade passes the request to design, which picks the formula for the kind and
 * returns the number of sections written; polarity is turned afterwards. The Linkwitz-Riley kinds
 * reuse the Butterworth design, except at order 2.
 */
#include "dsp/KRNBiquadDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
template <typename T>
struct Constants
{
    static constexpr T pi = static_cast<T>(3.141592653589793);
    static constexpr T twoPi = static_cast<T>(6.283185307179586);
    static constexpr T decibelsToLog = static_cast<T>(0.11512925464970228); // ln(10) / 20
    static constexpr T nyquistLimit = static_cast<T>(0.99);
};

template <typename T>
using Section = KRNBiquadSectionT<T>;

template <typename T>
T linearGain(T gainDb)
{
    // exp(dB · ln 10 / 20) equals 10^(dB / 20): −20 dB gives 0.1.
    return std::exp(gainDb * Constants<T>::decibelsToLog);
}

// Butterworth of order n by the bilinear transform with prewarping. A high-pass is the
// low-pass at the frequency mirrored about fs/4 with z replaced by −z.
template <typename T>
unsigned int butterworth(Section<T>* out, bool highPass, T fs, T corner, T gainDb, unsigned int n)
{
    const T mirrored = highPass ? fs / T(2) - corner : corner;
    const T k = std::tan(Constants<T>::pi * mirrored / fs);
    const T kk = k * k;
    const T flip = highPass ? T(-1) : T(1);
    // Order 0 leaves no pairs: r stays 1 without a division by 0, the loop does not run and the
    // count is 0.
    const unsigned int pairs = n / 2;
    // The resonance is spread over the pole pairs: each pair's Q grows by the factor r.
    const T r = gainDb == T(0) || pairs == 0 ? T(1) : std::pow(std::pow(T(2), gainDb / T(3)), T(1) / T(2 * pairs));
    for (unsigned int i = 1; i <= pairs; ++i)
    {
        // This is 1/Q of the pair: order 2 takes cos(3π/4), which gives 1.414 and Q 0.707. With 6
        // dB at order 4, r is 4^(1/4) = 1.414, and the two pairs together raise the corner by a
        // factor of 2.
        const T damping = T(-2) * std::cos(T(2 * i + n - 1) * Constants<T>::pi / T(2 * n)) / r;
        out[i - 1] = {
            kk, flip * T(2) * kk, kk, T(1) + k * damping + kk, flip * (T(2) * kk - T(2)), T(1) - k * damping + kk};
    }
    if (n % 2 == 0)
        return pairs;
    // The real pole of an odd order. half makes the gain 1 at DC for the low-pass and at Nyquist
    // for the high-pass. Order 3 puts this section at index 1 and returns 2.
    const T p = (T(1) - k) / (T(1) + k);
    const T half = (T(1) - p) / T(2);
    out[pairs] = {half, flip * half, T(0), T(1), -flip * p, T(0)};
    return pairs + 1;
}

// Second-order kinds sharing the denominator 1 + alpha, −2·cos w, 1 − alpha.
template <typename T>
Section<T> secondOrder(unsigned int kind, T fs, T frequency, T gainDb, T q)
{
    const T w = Constants<T>::twoPi * frequency / fs;
    const T c = std::cos(w);
    const T alpha = std::sin(w) / (T(2) * q);
    const T a0 = T(1) + alpha;
    const T a1 = T(-2) * c;
    const T a2 = T(1) - alpha;
    switch (kind)
    {
    case BandPass:
    {
        // At the centre frequency the response is scale / alpha, which is the linear gain. The
        // other kinds here ignore gainDb.
        const T scale = linearGain(gainDb) * alpha;
        return {scale, T(0), -scale, a0, a1, a2};
    }
    case LowPass2: return {(T(1) - c) / T(2), T(1) - c, (T(1) - c) / T(2), a0, a1, a2};
    case HighPass2: return {(T(1) + c) / T(2), -(T(1) + c), (T(1) + c) / T(2), a0, a1, a2};
    default: return {T(1), T(-2) * c, T(1), a0, a1, a2}; // Notch
    }
}

template <typename T>
Section<T> peak(T fs, T corner, T gainDb, T q)
{
    const T w = Constants<T>::twoPi * corner / fs;
    const T c = std::cos(w);
    const T alpha = std::sin(w) / (T(2) * q);
    // The square root of the linear gain, since the response at the corner is a · a: 12 dB gives a
    // ≈ 1.995 and a peak of 3.98. A negative gain swaps numerator and denominator, so a cut
    // mirrors the boost.
    const T a = std::pow(T(10), gainDb / T(40));
    return {T(1) + alpha * a, T(-2) * c, T(1) - alpha * a, T(1) + alpha / a, T(-2) * c, T(1) - alpha / a};
}

// Shelf of gain g and slope S; the slope is limited to the steepest for which the design is
// real, and a gain of exactly 0 is the pass-through.
template <typename T>
Section<T> shelf(bool high, T fs, T corner, T gainDb, T slope)
{
    if (gainDb == T(0))
        return {};
    const T a = std::pow(T(10), gainDb / T(40));
    // At this slope the square root's argument in alpha reaches 0; a steeper one would make it
    // negative and the coefficients NaN. For 12 dB the limit is about 5.03.
    const T steepest = (a * a + T(1)) / ((a - T(1)) * (a - T(1)));
    const T s = std::min(slope, steepest);
    const T w = Constants<T>::twoPi * corner / fs;
    const T c = std::cos(w);
    const T alpha = std::sin(w) / T(2) * std::sqrt((a + T(1) / a) * (T(1) / s - T(1)) + T(2));
    const T s2 = T(2) * std::sqrt(a) * alpha;
    // The high shelf is the low shelf with the sign of cos w and of the odd terms turned.
    const T sc = high ? -c : c;
    const T odd = high ? T(-1) : T(1);
    return {a * ((a + T(1)) - (a - T(1)) * sc + s2),      odd * T(2) * a * ((a - T(1)) - (a + T(1)) * sc),
            a * ((a + T(1)) - (a - T(1)) * sc - s2),      (a + T(1)) + (a - T(1)) * sc + s2,
            odd * T(-2) * ((a - T(1)) + (a + T(1)) * sc), (a + T(1)) + (a - T(1)) * sc - s2};
}

template <typename T>
Section<T> allPass1(T fs, T frequency)
{
    // No prewarping, and frequency must not be 0. The numerator is the negated denominator in
    // reverse order, which holds the magnitude at 1.
    const T v = T(2) * fs / (Constants<T>::twoPi * frequency);
    return {v - T(1), -(v + T(1)), T(0), v + T(1), T(1) - v, T(0)};
}

template <typename T>
unsigned int design(Section<T>* out, unsigned int kind, T fs, T frequency, T gainDb, T q, T order)
{
    // At 48000 Hz the limit is 23760 Hz, short of Nyquist, where the low-pass tangent diverges and
    // the mirrored high-pass corner becomes 0.
    const T corner = std::min(frequency, Constants<T>::nyquistLimit * fs / T(2));
    switch (kind)
    {
    case ButterworthLowPass:
    case ButterworthHighPass:
        return butterworth(out, kind == ButterworthHighPass, fs, corner, gainDb, static_cast<unsigned int>(order));
    case LinkwitzRileyLowPass:
    case LinkwitzRileyHighPass:
    {
        const bool high = kind == LinkwitzRileyHighPass;
        // A squared first-order Butterworth has two equal real poles, which one section with Q 0.5
        // holds; gainDb is not used here.
        if (order == T(2))
        {
            out[0] = secondOrder<T>(high ? HighPass2 : LowPass2, fs, frequency, T(0), T(0.5));
            return 1;
        }
        const unsigned int half = butterworth(out, high, fs, corner, gainDb, static_cast<unsigned int>(order * T(0.5)));
        // Order 8 designs the two sections of order 4 and repeats them at indices 2 and 3, so the
        // buffer needs 2 × half sections.
        std::copy(out, out + half, out + half);
        return 2 * half;
    }
    case LowShelf:
    case HighShelf: out[0] = shelf(kind == HighShelf, fs, corner, gainDb, q); return 1;
    case Peak: out[0] = peak(fs, corner, gainDb, q); return 1;
    case BandPass:
    case LowPass2:
    case HighPass2:
    case Notch: out[0] = secondOrder(kind, fs, frequency, gainDb, q); return 1;
    case AllPass1: out[0] = allPass1(fs, frequency); return 1;
    case Gain: out[0] = {linearGain(gainDb), T(0), T(0), T(1), T(0), T(0)}; return 1;
    default: return 0;
    }
}
} // namespace

template <typename T>
unsigned int designBiquadCascade(std::vector<KRNBiquadSectionT<T>>& sections, unsigned int kind, bool invert,
                                 T sampleRate, T frequency, T gainDb, T q, T order)
{
    const unsigned int count = design(sections.data(), kind, sampleRate, frequency, gainDb, q, order);
    if (invert)
    {
        // The cascade's response is a product, so negating one numerator turns the whole; negating
        // two would cancel.
        sections[0].b0 = -sections[0].b0;
        sections[0].b1 = -sections[0].b1;
        sections[0].b2 = -sections[0].b2;
    }
    return count;
}

template unsigned int designBiquadCascade<double>(std::vector<KRNBiquadSection>&, unsigned int, bool, double, double,
                                                  double, double, double);
template unsigned int designBiquadCascade<float>(std::vector<KRNBiquadSectionFloat>&, unsigned int, bool, float, float,
                                                 float, float, float);
