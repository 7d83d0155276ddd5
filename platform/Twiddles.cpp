/*
 * Fills both tables once, in the constructor, with the cosine and negated sine of each angle,
 * computed in double and then rounded to T.
 */
#include "platform/Twiddles.h"

#include <cmath>
#include <numbers>

namespace vplat::detail
{
template <class T>
Twiddles<T>::Twiddles(vDSP_Length longest) : mRe(longest / 2), mIm(longest / 2)
{
    // Length n keeps its n/4 twiddles at n/4 ... n/2 - 1.
    for (vDSP_Length n = 4; n <= longest; n *= 2)
        for (vDSP_Length k = 0; k < n / 4; ++k)
        {
            const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
            // With longest = 16, n = 4 fills slot 1, n = 8 slots 2-3 and n = 16 slots 4-7.
            mRe[n / 4 + k] = static_cast<T>(std::cos(angle));
            mIm[n / 4 + k] = static_cast<T>(-std::sin(angle));
        }
}

template class Twiddles<float>;
template class Twiddles<double>;
} // namespace vplat::detail
