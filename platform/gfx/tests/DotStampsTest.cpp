#include "platform/gfx/detail/DotStamps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace dot_stamps_test {

namespace
{
using gfx::detail::DotStamps;

// The area of the ellipse within the pixel: the part of each of many thin columns of the pixel
// between the ellipse's top and bottom at the column's middle, summed in double.
double columnArea(double cx, double cy, double rx, double ry, int px, int py)
{
    constexpr int kColumns = 4096;
    double area = 0;
    for (int i = 0; i < kColumns; ++i)
    {
        const double u = (px + (i + 0.5) / kColumns - cx) / rx;
        if (std::abs(u) >= 1)
            continue;
        const double half = ry * std::sqrt(1 - u * u);
        area += std::max(0.0, std::min(cy + half, py + 1.0) - std::max(cy - half, static_cast<double>(py)));
    }
    return area / kColumns;
}

TEST(DotStamps, DotsTakeTheAreaOfTheEllipseInEachPixel)
{
    // Anywhere between the stamps' positions each byte stays within 0.004 of the exact area, and
    // half a level of rounding; no part of the ellipse falls outside the stamp.
    constexpr double kBound = 0.004 + 0.5 / 255;
    const struct
    {
        float rx, ry;
    } sizes[] = {{0.5f, 0.5f}, {1, 1}, {1.37f, 1.37f}, {2.5f, 2.5f}, {3.4f, 3.4f}, {1, 0.7f}};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> position(-40, 40);
    DotStamps stamps;
    std::uint8_t bytes[DotStamps::kLargest * DotStamps::kLargest];
    for (const auto& size : sizes)
    {
        ASSERT_TRUE(DotStamps::fit(size.rx, size.ry));
        stamps.prepare(size.rx, size.ry);
        double worst = 0;
        for (int n = 0; n < 300; ++n)
        {
            // Whole and stamp positions as well as any.
            const float cx = n < 10 ? static_cast<float>(n) : n < 20 ? n / 16.0f : position(random);
            const float cy = n < 10 ? 2.0f - n / 16.0f : position(random);
            const DotStamps::Placed p = stamps.place(cx, cy, bytes);
            double total = 0;
            for (int j = 0; j < stamps.rows(); ++j)
                for (int i = 0; i < stamps.columns(); ++i)
                {
                    const double exact = columnArea(cx, cy, size.rx, size.ry, p.x + i, p.y + j);
                    total += exact;
                    worst = std::max(worst, std::abs(bytes[j * stamps.columns() + i] / 255.0 - exact));
                }
            EXPECT_NEAR(total, std::numbers::pi * size.rx * size.ry, 1e-4) << size.rx << " at " << cx << ", " << cy;
        }
        EXPECT_LE(worst, kBound) << "radii " << size.rx << ", " << size.ry;
    }
}
} // namespace

}  // namespace dot_stamps_test
