#pragma once

#include "platform/PlatformTypes.h"

#include <vector>

namespace vplat::detail
{
// The forward twiddles w_n^k = exp(-2 pi i k / n) of the first quarter circle, 0 <= k < n/4, for
// every power of two n from 4 up to a longest length; each length's are contiguous so that the
// passes reading them vectorise. The other quarters follow by multiplying with -i, and the
// inverse's by conjugating.
template <class T>
class Twiddles
{
public:
    explicit Twiddles(vDSP_Length longest);

    const T* re(vDSP_Length n) const { return mRe.data() + n / 4; }
    const T* im(vDSP_Length n) const { return mIm.data() + n / 4; }

private:
    std::vector<T> mRe;
    std::vector<T> mIm;
};
} // namespace vplat::detail
