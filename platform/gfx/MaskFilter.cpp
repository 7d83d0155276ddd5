/*
 * Makes blur descriptions and converts radii to deviations.
 */
#include "platform/gfx/MaskFilter.h"

#include <cmath>

namespace gfx
{
std::shared_ptr<const MaskFilter> MaskFilter::Blur(float sigma, bool respectTransform)
{
    // Written as a negation so that NaN is refused too; infinity fails the second test.
    if (!(sigma > 0) || !std::isfinite(sigma))
        return nullptr;
    return std::make_shared<const MaskFilter>(MaskFilter{sigma, respectTransform});
}

float RadiusToSigma(float radius)
{
    return radius > 0 ? 0.57735f * radius + 0.5f : 0.0f;
}
} // namespace gfx
