/*
 * Turns pairs of 32-bit generator words into doubles scaled to a range.
 */
#include "dsp/KRNRandom.h"

KRNRandom::KRNRandom(int s) : mEngine(static_cast<std::uint32_t>(s)) {}

double KRNRandom::uniform(double lo, double hi)
{
    // Separate statements fix the draw order, low word first; within one expression it would be
    // unspecified.
    const double low = draw();
    const double high = draw();
    const double u = (high * 4294967296.0 + low) * 5.421010862427522e-20;
    return lo + u * (hi - lo);
}

void KRNRandom::fill(double* out, unsigned int count, double lo, double hi)
{
    for (unsigned int i = 0; i < count; ++i)
        out[i] = uniform(lo, hi);
}

void KRNRandom::seed(int s)
{
    mEngine.seed(static_cast<std::uint32_t>(s));
}
