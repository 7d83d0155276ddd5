/*
 * Computes the exponential by adding series terms, after recursion has brought a negative argument
 * up to 0 or above.
 */
#include "ui/foundation/ZebSeriesExp.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float e = 2.7182817f;
// The stopping rule is absolute, not relative.
constexpr float tolerance = 1.1920929e-7f;
// e^-104 already rounds to 0 in single precision.
constexpr float underflowBound = -110.0f;
} // namespace

float seriesExp(float x)
{
    if (std::isnan(x))
        return x;
    if (x < underflowBound)
        return 0.0f;
    // -2.5 takes three steps to 0.5, so the series gives e^0.5 and that is divided by e three
    // times.
    if (x < 0.0f)
        return seriesExp(x + 1.0f) / e;
    float sum = 1.0f + x;
    if (std::fabs(1.0f - sum) <= tolerance)
        return 1.0f;
    float n = 2.0f;
    float factorial = 1.0f;
    float power = x;
    for (;;)
    {
        // n starts at 2, so the first pass adds x^2 / 2!.
        factorial *= n;
        n += 1.0f;
        power *= x;
        const float next = sum + power / factorial;
        // Also catches infinity divided by infinity, which is NaN.
        if (!std::isfinite(next))
            return std::numeric_limits<float>::infinity();
        if (std::fabs(sum - next) <= tolerance)
            return sum;
        sum = next;
    }
}
