#pragma once

#include <vector>

// One second-order section, H(z) = (b0 + b1·z⁻¹ + b2·z⁻²) / (a0 + a1·z⁻¹ + a2·z⁻²), with a0
// as designed (not normalised): a consumer that needs a0 = 1 divides by it. A first-order
// section has b2 = a2 = 0. The default is the pass-through.
template <typename T>
struct KRNBiquadSectionT
{
    T b0 = 1;
    T b1 = 0;
    T b2 = 0;
    T a0 = 1;
    T a1 = 0;
    T a2 = 0;
};

using KRNBiquadSection = KRNBiquadSectionT<double>;
using KRNBiquadSectionFloat = KRNBiquadSectionT<float>;

// The filter kinds of designBiquadCascade; callers may pass them as plain numbers.
enum KRNFilterType : unsigned int
{
    ButterworthLowPass = 0,    // order N; gainDb raises the corner
    ButterworthHighPass = 1,   // order N; gainDb raises the corner
    LinkwitzRileyLowPass = 2,  // order N: a Butterworth of order N/2, squared
    LinkwitzRileyHighPass = 3, // order N
    LowShelf = 4,              // gainDb; q is the shelf slope S
    HighShelf = 5,             // gainDb; q is the shelf slope S
    Peak = 6,                  // gainDb, q
    BandPass = 7,              // 0 dB peak scaled by gainDb, q
    AllPass1 = 8,              // first order, −1 at DC and +1 at Nyquist
    Gain = 9,                  // gainDb
    LowPass2 = 10,             // q
    HighPass2 = 11,            // q
    Notch = 12,                // q
};

// Designs a cascade of sections into `sections` from index 0 and returns how many it wrote:
// ⌊N/2⌋ + (N mod 2) for the Butterworth kinds (N = order truncated), 1 for a Linkwitz-Riley
// of order 2 exactly and otherwise twice the Butterworth count of order/2, 1 for the other
// kinds, 0 for an unknown kind. invert flips the polarity of the whole cascade (section 0).
//
// The corner of the Butterworth, shelf and peak kinds is limited to 0.99 × Nyquist; the other
// kinds take the frequency as given. The caller sizes the buffer (at least one section when
// inverting) and passes an order ≥ 0 and a sample rate > 0. Allocates nothing and takes no
// lock: it runs on the audio thread. Instantiated for double and float.
template <typename T>
unsigned int designBiquadCascade(std::vector<KRNBiquadSectionT<T>>& sections, unsigned int kind, bool invert,
                                 T sampleRate, T frequency, T gainDb, T q, T order);
