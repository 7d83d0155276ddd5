/*
 * Builds a path from separate point and verb arrays in two passes. The first checks the verbs and
 * adds up the points they take; the second replays them through the building methods, so reading
 * through p needs no further checks.
 */
#include "platform/gfx/Path.h"

namespace gfx
{
namespace
{
// Points a verb byte takes; -1 for a verb that cannot be read from arrays (a conic has no
// weight there) or is unknown.
int pointsOfVerb(std::uint8_t verb)
{
    switch (static_cast<PathVerb>(verb))
    {
    case PathVerb::Move:
    case PathVerb::Line: return 1;
    case PathVerb::Quad: return 2;
    case PathVerb::Cubic: return 3;
    case PathVerb::Close: return 0;
    case PathVerb::Conic: break;
    }
    return -1;
}
} // namespace

Path Path::FromArrays(std::span<const Point> points, std::span<const std::uint8_t> verbs)
{
    std::size_t needed = 0;
    bool moved = false;
    for (const std::uint8_t verb : verbs)
    {
        const int n = pointsOfVerb(verb);
        // The first verb must be a move, so even a leading close is refused. Later contours may
        // omit it: after a close, the building methods insert a move, and the result then holds
        // more points than were passed in.
        if (n < 0 || (!moved && verb != static_cast<std::uint8_t>(PathVerb::Move)))
            return {};
        moved = true;
        needed += static_cast<std::size_t>(n);
    }
    // Move, line, close needs 1 + 1 + 0 = 2 points.
    if (needed != points.size())
        return {};

    Path path;
    const Point* p = points.data();
    for (const std::uint8_t verb : verbs)
    {
        switch (static_cast<PathVerb>(verb))
        {
        case PathVerb::Move: path.moveTo(p[0].x, p[0].y); break;
        case PathVerb::Line: path.lineTo(p[0].x, p[0].y); break;
        case PathVerb::Quad: path.quadTo(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case PathVerb::Cubic: path.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y); break;
        case PathVerb::Close: path.close(); break;
        case PathVerb::Conic: break;
        }
        p += pointsOfVerb(verb);
    }
    return path;
}
} // namespace gfx
