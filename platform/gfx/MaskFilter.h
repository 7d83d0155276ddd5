#pragma once

#include <memory>

namespace gfx
{
// A Gaussian blur of a shape's coverage (normal style: the blurred shape is painted inside and
// out). With respectTransform the deviation is in local units and scaled with the canvas
// transform; otherwise it is in device pixels. Immutable.
struct MaskFilter
{
    float sigma = 0;
    bool respectTransform = true;

    // Null for a deviation that is not positive.
    static std::shared_ptr<const MaskFilter> Blur(float sigma, bool respectTransform = true);
};

// The deviation of a blur described by its radius: 0.57735 r + 0.5 for r > 0, else 0.
float RadiusToSigma(float radius);
} // namespace gfx
