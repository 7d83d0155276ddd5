#include "platform/gfx/detail/DiscCoverage.h"

#include <cmath>
#include <numbers>

namespace gfx::detail
{
DiscCoverage::Edge DiscCoverage::edgeAt(double at)
{
    const double a = std::clamp(at, -1.0, 1.0), m = std::abs(a);
    // The area under the quarter circle from 0 to m: (m sqrt(1 - m^2) + asin m) / 2.
    return {a, 0.5 * (m * std::sqrt(std::max(0.0, 1 - m * m)) + std::asin(m))};
}

PixelBox DiscCoverage::prepare(const Disc& d, const PixelBox& clip)
{
    if (!(d.rx > 0 && d.ry > 0) || !std::isfinite(d.cx) || !std::isfinite(d.cy))
        return {};
    const auto lower = [](float v, int limit) { return v > limit ? static_cast<int>(std::floor(v)) : limit; };
    const auto upper = [](float v, int limit) { return v < limit ? static_cast<int>(std::ceil(v)) : limit; };
    const PixelBox box{lower(d.cx - d.rx, clip.left), lower(d.cy - d.ry, clip.top), upper(d.cx + d.rx, clip.right),
                       upper(d.cy + d.ry, clip.bottom)};
    if (box.isEmpty())
        return box;
    columns_.resize(static_cast<std::size_t>(box.width()) + 1);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        columns_[i] = edgeAt((box.left + static_cast<double>(i) - d.cx) / d.rx);
    rows_.resize(static_cast<std::size_t>(box.height()) + 1);
    for (std::size_t j = 0; j < rows_.size(); ++j)
        rows_[j] = edgeAt((box.top + static_cast<double>(j) - d.cy) / d.ry);
    below_.resize(columns_.size());
    above_.resize(columns_.size());
    return box;
}

void DiscCoverage::cornerRow(int row, std::vector<double>& out) const
{
    // Within the rectangle from the centre to the corner (a, b), a and b taken positive, the
    // disc covers all of it when the corner lies inside; else the quarter disc less its parts
    // beyond a and beyond b, which cannot overlap then: the areas up to each line less pi / 4.
    const Edge& r = rows_[static_cast<std::size_t>(row)];
    const double b = std::abs(r.at);
    for (std::size_t i = 0; i < columns_.size(); ++i)
    {
        const Edge& c = columns_[i];
        const double a = std::abs(c.at);
        const double quarter = a * a + b * b <= 1 ? a * b : c.area + r.area - std::numbers::pi / 4;
        out[i] = (c.at < 0) != (r.at < 0) ? -quarter : quarter;
    }
}
} // namespace gfx::detail
