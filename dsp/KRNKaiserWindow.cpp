#include "dsp/KRNKaiserWindow.h"

#include <cmath>

namespace
{
constexpr int kBesselTerms = 33;

// Σ ((x/2)^k / k!)² for k = 0 … 32, each term built from the previous one.
long double besselI0(double x)
{
    const long double half = static_cast<long double>(x) / 2.0L;
    long double term = 1.0L;
    long double sum = 1.0L;
    for (int k = 1; k < kBesselTerms; ++k)
    {
        term = term * half / static_cast<long double>(k);
        sum += term * term;
    }
    return sum;
}
} // namespace

void kaiserWindow(double* out, unsigned int count, bool halfWindow, double beta)
{
    if (count == 0)
        return;
    const double denominator = static_cast<double>(besselI0(beta));
    const double m = static_cast<double>(count - 1);
    const double factor = (2.0 / m) * beta;
    for (unsigned int i = 0; i < count; ++i)
    {
        // The half window evaluates the full formula at half steps, from the edge to the peak.
        const double position = halfWindow ? static_cast<double>(i) / 2.0 : static_cast<double>(i);
        const double value = static_cast<double>(besselI0(factor * std::sqrt(m * position - position * position))) /
                             denominator;
        out[halfWindow ? count - 1 - i : i] = value;
    }
}
