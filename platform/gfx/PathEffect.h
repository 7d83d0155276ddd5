#pragma once

#include "platform/gfx/Path.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gfx
{
// A dash pattern with its phase reduced into [0, period): the phase is how far into the
// pattern a contour starts.
struct DashPattern
{
    std::vector<float> intervals; // on, off, on, off ...
    float period = 0;
    float phase = 0;
};

// Turns a path into another before it is drawn. Immutable once made, so one effect may serve
// several threads.
class PathEffect
{
public:
    virtual ~PathEffect() = default;

    // The path to draw instead; fill tells whether it will be filled (contours then count as closed).
    virtual Path apply(const Path& path, bool fill) const = 0;
    // The pattern of a dash, which a stroke may hand to the backend's own dashing; null for
    // every other effect.
    virtual const DashPattern* dashPattern() const { return nullptr; }

    // Dashes along each contour, the pattern starting afresh on each. Null for an odd number of
    // intervals, a negative interval or a pattern of zero length; a negative phase wraps
    // around. Pieces shorter than 1e-4 are dropped; on a closed contour, a dash running over
    // the contour's start joins the one leaving it.
    static std::shared_ptr<const PathEffect> Dash(std::span<const float> intervals, float phase);
    // Each contour cut into pieces of about segmentLength whose ends are moved sideways by up to
    // deviation (contours shorter than two pieces, three when filled, are kept as they are). The
    // moves are pseudo-random from seedAssist and the length of the path's first contour rounded
    // to an integer: the same path always gets the same outline, another path most likely
    // another. Null for a segment length that is not positive.
    static std::shared_ptr<const PathEffect> Discrete(float segmentLength, float deviation,
                                                      std::uint32_t seedAssist = 0);
    // Corners between lines rounded by quadratics that start and end radius before and after
    // the corner (at most half of each side). Contours holding curves are kept as they are.
    // Null for a radius that is not positive.
    static std::shared_ptr<const PathEffect> Corner(float radius);
};
} // namespace gfx
