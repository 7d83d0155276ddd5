#include "platform/gfx/PathEffect.h"
#include "platform/gfx/PathMeasure.h"

#include <algorithm>
#include <cmath>

namespace gfx
{
namespace
{
// A guard against a segment length far below the path's length.
constexpr long kMaxPointsPerContour = 100'000;

// A linear congruential generator (the constants of Numerical Recipes): deterministic and the
// same on every platform, which is all the jitter needs.
class Jitter
{
public:
    explicit Jitter(std::uint32_t seed) : state_(seed * 0x9E3779B9u + 0x7F4A7C15u) {}

    // Uniform in [-1, 1).
    float next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

class DiscreteEffect final : public PathEffect
{
public:
    DiscreteEffect(float segmentLength, float deviation, std::uint32_t seedAssist)
        : segmentLength_(segmentLength), deviation_(deviation), seedAssist_(seedAssist)
    {
    }

    Path apply(const Path& path, bool fill) const override
    {
        Path out;
        out.setFillType(path.getFillType());
        PathMeasure measure(path, fill);
        // The seed follows the path, so one path keeps its outline from frame to frame.
        Jitter jitter(seedAssist_ ^ static_cast<std::uint32_t>(std::lround(measure.getLength())));
        for (bool more = measure.getLength() > 0; more; more = measure.nextContour())
            jitterContour(measure, fill, jitter, out);
        return out;
    }

private:
    void jitterContour(const PathMeasure& measure, bool fill, Jitter& jitter, Path& out) const
    {
        const float length = measure.getLength();
        const bool closed = measure.isClosed();
        // Too short to cut: kept as it is.
        if (segmentLength_ * (fill ? 3.0f : 2.0f) > length)
        {
            measure.getSegment(0, length, &out, true);
            if (closed)
                out.close();
            return;
        }
        // Closed contours are cut between the points, so the start is not a point twice.
        long n = std::min(std::lround(length / segmentLength_), kMaxPointsPerContour);
        const double delta = static_cast<double>(length) / static_cast<double>(n);
        double distance = closed ? delta / 2 : 0.0;
        if (closed)
            --n;
        for (long i = 0; i <= n; ++i, distance += delta)
        {
            Point p, tangent;
            measure.getPosTan(static_cast<float>(distance), &p, &tangent);
            const float shift = jitter.next() * deviation_;
            p = {p.x - tangent.y * shift, p.y + tangent.x * shift};
            if (i == 0)
                out.moveTo(p.x, p.y);
            else
                out.lineTo(p.x, p.y);
        }
        if (closed)
            out.close();
    }

    float segmentLength_, deviation_;
    std::uint32_t seedAssist_;
};
} // namespace

std::shared_ptr<const PathEffect> PathEffect::Discrete(float segmentLength, float deviation, std::uint32_t seedAssist)
{
    if (!(segmentLength > 0) || !std::isfinite(segmentLength) || !std::isfinite(deviation))
        return nullptr;
    return std::make_shared<DiscreteEffect>(segmentLength, deviation, seedAssist);
}
} // namespace gfx
