#include "platform/gfx/detail/DiscCoverage.h"

#include <cmath>

namespace gfx::detail
{
namespace
{
// asin m for m in [0, 1] to within 2e-8 (Abramowitz and Stegun 4.4.46), cheaper than the
// library's full-precision one, which dominated the cost of small dots.
double arcSine(double m)
{
    constexpr double a[] = {1.5707963050, -0.2145988016, 0.0889789874, -0.0501743046,
                            0.0308918810, -0.0170881256, 0.0066700901, -0.0012624911};
    double p = a[7];
    for (int i = 6; i >= 0; --i)
        p = p * m + a[i];
    return std::numbers::pi / 2 - std::sqrt(1 - m) * p;
}

int wholeBelow(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

int wholeAbove(double v)
{
    const int i = static_cast<int>(v);
    return i + (v > i ? 1 : 0);
}
} // namespace

DiscCoverage::Edge DiscCoverage::edgeAt(double at)
{
    const double a = std::clamp(at, -1.0, 1.0), m = std::abs(a);
    if (m >= 1)
        return {a, std::numbers::pi / 4, 0};
    // The area under the quarter circle from 0 to m: (m sqrt(1 - m^2) + asin m) / 2.
    const double half = std::sqrt(1 - m * m);
    return {a, 0.5 * (m * half + arcSine(m)), half};
}

PixelBox DiscCoverage::prepare(const Disc& d, const PixelBox& clip)
{
    if (!(d.rx > 0 && d.ry > 0) || !std::isfinite(d.cx) || !std::isfinite(d.cy))
        return {};
    // Bounds limited to just outside the clip before they become integers.
    const auto within = [](double v, int low, int high) { return std::clamp(v, low - 1.0, high + 1.0); };
    const PixelBox box = PixelBox{wholeBelow(within(d.cx - d.rx, clip.left, clip.right)),
                                  wholeBelow(within(d.cy - d.ry, clip.top, clip.bottom)),
                                  wholeAbove(within(d.cx + static_cast<double>(d.rx), clip.left, clip.right)),
                                  wholeAbove(within(d.cy + static_cast<double>(d.ry), clip.top, clip.bottom))}
                             .intersect(clip);
    if (box.isEmpty())
        return box;
    const double toUnitX = 1.0 / d.rx, toUnitY = 1.0 / d.ry;
    columns_.resize(static_cast<std::size_t>(box.width()) + 1);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        columns_[i] = edgeAt((box.left + static_cast<double>(i) - d.cx) * toUnitX);
    shares_.resize(static_cast<std::size_t>(box.width()));
    rows_.resize(static_cast<std::size_t>(box.height()) + 1);
    for (std::size_t j = 0; j < rows_.size(); ++j)
        rows_[j] = edgeAt((box.top + static_cast<double>(j) - d.cy) * toUnitY);
    return box;
}

DiscCoverage::RowSpans DiscCoverage::rowSpans(const Disc& d, const PixelBox& box, int row) const
{
    // The chord is widest at the row's edge nearer the centre (or the centre itself) and
    // narrowest at the farther edge.
    const Edge& upper = rows_[static_cast<std::size_t>(row)];
    const Edge& lower = rows_[static_cast<std::size_t>(row) + 1];
    const bool aboveLower = std::abs(upper.at) >= std::abs(lower.at);
    const Edge& nearer = aboveLower ? lower : upper;
    const Edge& farther = aboveLower ? upper : lower;
    const bool acrossCentre = upper.at <= 0 && lower.at >= 0;
    const double nearest = acrossCentre ? 0.0 : std::abs(nearer.at), farthest = std::abs(farther.at);
    const int width = box.width();
    const auto column = [&](int x) { return std::clamp(x - box.left, 0, width); };
    const auto within = [&](double x) { return std::clamp(x, box.left - 1.0, box.right + 1.0); };
    if (nearest >= 1)
        return {0, 0, 0, 0};
    const double widest = d.rx * (acrossCentre ? 1.0 : nearer.half);
    const int from = column(wholeBelow(within(d.cx - widest))), to = column(wholeAbove(within(d.cx + widest)));
    if (farthest >= 1)
        return {from, to, to, to};
    const double narrowest = d.rx * farther.half;
    const int solidFrom = std::clamp(column(wholeAbove(within(d.cx - narrowest))), from, to);
    const int solidTo = std::clamp(column(wholeBelow(within(d.cx + narrowest))), from, to);
    return solidFrom < solidTo ? RowSpans{from, solidFrom, solidTo, to} : RowSpans{from, to, to, to};
}
} // namespace gfx::detail
