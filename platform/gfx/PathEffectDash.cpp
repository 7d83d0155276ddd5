#include "platform/gfx/PathEffect.h"
#include "platform/gfx/PathMeasure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gfx
{
namespace
{
// Pieces shorter than this are rounding left-overs, such as the start of a dash at the very
// end of a contour whose length is a whole number of periods.
constexpr double kSliver = 1e-4;
// A guard against patterns so fine that a contour would take forever.
constexpr std::size_t kMaxIntervalsPerContour = 1'000'000;

struct Span
{
    double from, to;
};

class DashEffect final : public PathEffect
{
public:
    explicit DashEffect(DashPattern pattern) : pattern_(std::move(pattern)) {}

    const DashPattern* dashPattern() const override { return &pattern_; }

    Path apply(const Path& path, bool) const override
    {
        Path out;
        out.setFillType(path.getFillType());
        PathMeasure measure(path, false);
        for (bool more = measure.getLength() > 0; more; more = measure.nextContour())
            dashContour(measure, out);
        return out;
    }

private:
    // The dashes along one contour of length L, the pattern starting at its phase.
    std::vector<Span> spans(double length) const
    {
        const std::vector<float>& on = pattern_.intervals;
        std::size_t i = 0;
        double start = -static_cast<double>(pattern_.phase);
        while (start + on[i] <= 0)
        {
            start += on[i];
            i = (i + 1) % on.size();
        }
        std::vector<Span> dashes;
        for (std::size_t count = 0; start < length && count < kMaxIntervalsPerContour; ++count)
        {
            const double end = start + on[i];
            const Span piece{std::max(start, 0.0), std::min(end, length)};
            if (i % 2 == 0 && piece.to - piece.from >= kSliver)
                dashes.push_back(piece);
            start = end;
            i = (i + 1) % on.size();
        }
        return dashes;
    }

    void dashContour(const PathMeasure& measure, Path& out) const
    {
        const double length = measure.getLength();
        std::vector<Span> dashes = spans(length);
        const auto add = [&](const Span& s, bool move) {
            measure.getSegment(static_cast<float>(s.from), static_cast<float>(s.to), &out, move);
        };
        // On a closed contour the dash over the start is one piece: the end of the last dash,
        // continued by the first.
        if (measure.isClosed() && dashes.size() > 1 && dashes.front().from == 0 && dashes.back().to == length)
        {
            add(dashes.back(), true);
            add(dashes.front(), false);
            dashes.pop_back();
            dashes.erase(dashes.begin());
        }
        for (const Span& s : dashes)
            add(s, true);
    }

    DashPattern pattern_;
};
} // namespace

std::shared_ptr<const PathEffect> PathEffect::Dash(std::span<const float> intervals, float phase)
{
    if (intervals.empty() || intervals.size() % 2 != 0 || !std::isfinite(phase))
        return nullptr;
    double period = 0;
    for (const float v : intervals)
    {
        if (!(v >= 0) || !std::isfinite(v))
            return nullptr;
        period += v;
    }
    if (!(period > 0) || !std::isfinite(static_cast<float>(period)))
        return nullptr;
    double reduced = std::fmod(static_cast<double>(phase), period);
    if (reduced < 0)
        reduced += period;
    const auto p = static_cast<float>(period);
    const float start = static_cast<float>(reduced) < p ? static_cast<float>(reduced) : 0.0f;
    return std::make_shared<DashEffect>(DashPattern{{intervals.begin(), intervals.end()}, p, start});
}
} // namespace gfx
