#include "platform/Avx2Dispatch.h"
#include "platform/gfx/detail/CoverageAccumulator.h"
#include "platform/gfx/detail/DiscCoverage.h"
#include "platform/gfx/detail/PixelBlend.h"
#include "platform/gfx/detail/StraightEdge.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace coverage_test {

namespace
{
using namespace gfx;
using namespace gfx::detail;

// The area of the ellipse within the pixel, counted on a grid of n x n points.
double sampledArea(const Disc& d, int px, int py, int n)
{
    int inside = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const double x = (px + (i + 0.5) / n - d.cx) / d.rx, y = (py + (j + 0.5) / n - d.cy) / d.ry;
            inside += x * x + y * y <= 1 ? 1 : 0;
        }
    return static_cast<double>(inside) / (n * n);
}

// The edge runs' pixels one at a time as visit(x, y, coverage).
template <typename Visit, typename Fill>
void forEachPixel(DiscCoverage& coverage, const Disc& d, const PixelBox& clip, Visit&& visit, Fill&& fill)
{
    coverage.forEachRun(
        d, clip,
        [&](int x, int y, const float* covered, int count) {
            for (int i = 0; i < count; ++i)
                visit(x + i, y, covered[i]);
        },
        fill);
}

// Circles of every radius from 2 to 30 pixels and a fraction, centred near (32, 32).
std::vector<Disc> circlesOfEveryRadius()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> fraction(0, 1);
    std::vector<Disc> circles;
    for (int radius = 2; radius <= 30; ++radius)
    {
        const float r = static_cast<float>(radius) + fraction(random);
        circles.push_back({32 + fraction(random), 32 + fraction(random), r, r});
    }
    return circles;
}

TEST(DiscCoverage, EachPixelHoldsTheAreaOfTheDiscWithinIt)
{
    const Disc discs[] = {{10.5f, 10.5f, 0.5f, 0.5f},
                          {10.3f, 9.8f, 1, 1},
                          {12.25f, 11.6f, 3.7f, 3.7f},
                          {20, 20, 12, 12},
                          {15.1f, 14.4f, 9, 2.5f}};
    DiscCoverage coverage;
    for (const Disc& d : discs)
    {
        double total = 0, worst = 0;
        const auto pixel = [&](int x, int y, float covered) {
            total += covered;
            worst = std::max(worst, std::abs(covered - sampledArea(d, x, y, 256)));
        };
        forEachPixel(coverage, d, {0, 0, 64, 64}, pixel, [&](int y, int from, int to) {
            for (int x = from; x < to; ++x)
                pixel(x, y, 1);
        });
        EXPECT_NEAR(total, std::numbers::pi * d.rx * d.ry, 1e-4 * d.rx * d.ry) << "radius " << d.rx;
        // A 256 x 256 grid counts a pixel crossed by the edge to within about 2 / 256.
        EXPECT_LT(worst, 0.01) << "radius " << d.rx;
    }
}

TEST(DiscCoverage, PixelsCoveredWholeLieWithinTheDisc)
{
    DiscCoverage coverage;
    for (const Disc& d : circlesOfEveryRadius())
    {
        int whole = 0;
        forEachPixel(
            coverage, d, {0, 0, 64, 64}, [](int, int, float) {},
            [&](int y, int from, int to) {
                whole += to - from;
                for (int x = from; x < to; ++x)
                    EXPECT_EQ(sampledArea(d, x, y, 16), 1) << "radius " << d.rx << " at " << x << ", " << y;
            });
        // All but a ring some two pixels wide.
        EXPECT_GT(whole, std::numbers::pi * (d.rx - 2) * (d.rx - 2)) << "radius " << d.rx;
    }
}

TEST(DiscCoverage, VisitsOnlyPixelsWithinTheClip)
{
    DiscCoverage coverage;
    const PixelBox clip{5, 6, 9, 8};
    int visits = 0;
    const auto inClip = [&](int x, int y) {
        ++visits;
        EXPECT_TRUE(x >= 5 && x < 9 && y >= 6 && y < 8) << x << ", " << y;
    };
    forEachPixel(
        coverage, {6, 6, 4, 4}, clip, [&](int x, int y, float) { inClip(x, y); },
        [&](int y, int from, int to) {
            for (int x = from; x < to; ++x)
                inClip(x, y);
        });
    EXPECT_EQ(visits, 8);
    const auto never = [](const char* why) { return [why](auto...) { ADD_FAILURE() << why; }; };
    forEachPixel(coverage, {60, 6, 4, 4}, clip, never("outside the clip"), never("outside the clip"));
    forEachPixel(coverage, {6, 6, 0, 4}, clip, never("no radius"), never("no radius"));
}

// The shares of a row of pixels by the straight-edge formula, count of them from the pixel
// whose centre lies dx[0] across and dy down from a circle's centre, a vector at a time (dx
// holds a vector's room past count).
template <class F>
[[gnu::always_inline]] inline void straightEdgeRow(const float* dx, float dy, float radius, float* shares, int count)
{
    for (int i = 0; i < count; i += static_cast<int>(sizeof(F) / sizeof(float)))
    {
        F across, share;
        std::memcpy(&across, dx + i, sizeof across);
        straightEdgeCoverage(across, F{} + dy, radius, share);
        std::memcpy(shares + i, &share, sizeof share);
    }
}

void straightEdgeRowPlain(const float* dx, float dy, float radius, float* shares, int count)
{
    straightEdgeRow<Float4>(dx, dy, radius, shares, count);
}

[[gnu::target("avx2"), gnu::flatten]] void straightEdgeRowAvx2(const float* dx, float dy, float radius, float* shares,
                                                               int count)
{
    straightEdgeRow<Float8>(dx, dy, radius, shares, count);
}

TEST(StraightEdge, SharesStayCloseToTheAreaOfTheCircle)
{
    // Each pixel's share of a straight edge at its centre's distance from the circle, across the
    // direction to the circle's centre, is off by the curve within the pixel, up to 0.03 for
    // circles of 2 to 3 pixels' radius and 0.01 from 3 (the count on a 256 x 256 grid itself
    // within about 2 / 256). Plain clamp(r - d + 0.5, 0, 1) would be off by 0.043 across a
    // diagonal and add pi / 12 to the area of every circle. Pixels wholly inside or outside
    // hold 1 and 0 (to the same bounds), four and eight pixels at a time alike.
    std::vector<void (*)(const float*, float, float, float*, int)> widths{straightEdgeRowPlain};
    if (vplat::detail::hasAvx2())
        widths.push_back(straightEdgeRowAvx2);
    for (const Disc& d : circlesOfEveryRadius())
    {
        const float r = d.rx;
        std::array<float, 64 + 8> dx{}, shares{};
        for (int x = 0; x < 64; ++x)
            dx[static_cast<std::size_t>(x)] = std::abs(x + 0.5f - d.cx);
        for (const auto row : widths)
        {
            double total = 0, worst = 0;
            for (int y = 0; y < 64; ++y)
            {
                // As the formula asks: the radius less 1 / (24 r).
                row(dx.data(), std::abs(y + 0.5f - d.cy), r - 1 / (24 * r), shares.data(), 64);
                for (int x = 0; x < 64; ++x)
                {
                    const double share = std::clamp(shares[static_cast<std::size_t>(x)], 0.0f, 1.0f);
                    // The nearest and farthest points of the pixel from the centre.
                    const double nx = std::clamp<double>(d.cx, x, x + 1) - d.cx,
                                 ny = std::clamp<double>(d.cy, y, y + 1) - d.cy;
                    const double fx = std::max(std::abs(x - d.cx), std::abs(x + 1 - d.cx)),
                                 fy = std::max(std::abs(y - d.cy), std::abs(y + 1 - d.cy));
                    const double area = std::hypot(fx, fy) <= r   ? 1
                                        : std::hypot(nx, ny) >= r ? 0
                                                                  : sampledArea(d, x, y, 256);
                    total += share;
                    worst = std::max(worst, std::abs(share - area));
                }
            }
            EXPECT_NEAR(total, std::numbers::pi * r * r, 0.06) << "radius " << r;
            EXPECT_LT(worst, r < 3 ? 0.03 : 0.01) << "radius " << r;
        }
    }
}

// The coverage bytes of an area of width x height after the lines (pairs of points), or after
// the closed polyline through them: the alpha of opaque black written over transparent pixels.
// The lines are walked in vectors of four lanes and, where the processor has them, of eight,
// which must agree.
std::vector<std::vector<std::uint8_t>> accumulate(int width, int height, const std::vector<Point>& lines,
                                                  bool polyline = false)
{
    std::vector<std::vector<std::uint8_t>> results[2];
    for (const bool eightLanes : {false, true})
    {
        if (eightLanes && !CoverageAccumulator::widestVectors())
            break;
        CoverageAccumulator a(eightLanes);
        a.reset(width, height);
        if (polyline)
        {
            std::vector<Point> closed = lines;
            closed.push_back(lines.front());
            a.addPolyline(closed);
        }
        else
            for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
                a.addLine(lines[i], lines[i + 1]);
        std::vector<std::vector<std::uint32_t>> pixels(static_cast<std::size_t>(height),
                                                       std::vector<std::uint32_t>(static_cast<std::size_t>(width)));
        a.writeRows({0xFF000000u, PixelOp::Over}, [&](int y) { return pixels[static_cast<std::size_t>(y)].data(); });
        auto& rows = results[eightLanes ? 1 : 0];
        for (const auto& row : pixels)
        {
            rows.emplace_back();
            for (const std::uint32_t p : row)
                rows.back().push_back(static_cast<std::uint8_t>(p >> 24));
        }
    }
    if (!results[1].empty())
    {
        EXPECT_EQ(results[0], results[1]) << "four lanes against eight";
    }
    return results[0];
}

// A closed polygon as lines, clockwise or not as given.
std::vector<Point> polygon(std::initializer_list<Point> corners)
{
    std::vector<Point> lines;
    const std::vector<Point> v(corners);
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        lines.push_back(v[i]);
        lines.push_back(v[(i + 1) % v.size()]);
    }
    return lines;
}

std::vector<Point> operator+(std::vector<Point> a, const std::vector<Point>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CoverageAccumulator, ARectangleCoversItsPixelsByTheirShare)
{
    // From x 2.25 to 6.5 and y 1.5 to 4: edge columns 3/4 and 1/2, the top row half.
    const auto rows = accumulate(9, 6, polygon({{2.25f, 1.5f}, {6.5f, 1.5f}, {6.5f, 4}, {2.25f, 4}}));
    const double columnShare[] = {0, 0, 0.75, 1, 1, 1, 0.5, 0, 0};
    const double rowShare[] = {0, 0.5, 1, 1, 0, 0};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_NEAR(rows[y][x], std::round(255 * columnShare[x] * rowShare[y]), 1) << x << ", " << y;
}

TEST(CoverageAccumulator, NonZeroRuleForOverlapsAndOppositeTurns)
{
    const auto square = [](float l, float t, float r, float b) { return polygon({{l, t}, {r, t}, {r, b}, {l, b}}); };
    const auto reversed = [](float l, float t, float r, float b) { return polygon({{l, t}, {l, b}, {r, b}, {r, t}}); };
    const struct
    {
        const char* name;
        std::vector<Point> lines;
        int x, y;
        unsigned expected;
    } cases[] = {
        {"winding 2 inside both", square(1, 1, 7, 7) + square(3, 3, 9, 9), 5, 5, 255},
        {"winding -1", reversed(1, 1, 7, 7), 4, 4, 255},
        {"+1 and -1 cancel", square(1, 1, 7, 7) + reversed(3, 3, 9, 9), 5, 5, 0},
        {"left of the area still counts", square(-20, 1, 4, 7), 0, 3, 255},
        {"right of the area is dropped", square(4, 1, 30, 7), 9, 3, 255},
        {"below the area", square(1, 8, 7, 30), 3, 9, 255},
        {"half a pixel on a diagonal", polygon({{0, 0}, {10, 0}, {10, 10}}), 4, 4, 128},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(accumulate(10, 10, c.lines)[c.y][c.x], c.expected, 1) << c.name;
}

// The area of a polygon within the pixel, in double: the polygon clipped to each of the pixel's
// four sides in turn, then the shoelace formula.
double clippedArea(std::vector<Point> polygon, int px, int py)
{
    std::vector<std::array<double, 2>> v;
    for (const Point& p : polygon)
        v.push_back({p.x, p.y});
    const struct
    {
        int axis;
        double at, sign; // keeps sign * (p[axis] - at) >= 0
    } sides[] = {
        {0, static_cast<double>(px), 1}, {0, px + 1.0, -1}, {1, static_cast<double>(py), 1}, {1, py + 1.0, -1}};
    for (const auto& side : sides)
    {
        std::vector<std::array<double, 2>> kept;
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            const auto& a = v[i];
            const auto& b = v[(i + 1) % v.size()];
            const double da = side.sign * (a[side.axis] - side.at), db = side.sign * (b[side.axis] - side.at);
            if (da >= 0)
                kept.push_back(a);
            if ((da >= 0) != (db >= 0))
            {
                const double t = da / (da - db);
                kept.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
            }
        }
        v = kept;
    }
    double twice = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        twice += v[i][0] * v[(i + 1) % v.size()][1] - v[(i + 1) % v.size()][0] * v[i][1];
    return std::abs(twice) / 2;
}

TEST(CoverageAccumulator, EachPixelHoldsTheAreaOfASimplePolygonWithinIt)
{
    // Triangles and four-pointed stars of every slope, either way round, reaching beyond every
    // side of the area: each pixel within a level of the exact area.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> x(-10, 50), y(-10, 40), size(0.2f, 20);
    std::uniform_real_distribution<float> turn(0, 2 * std::numbers::pi_v<float>);
    int worst = 0;
    for (int n = 0; n < 200; ++n)
    {
        std::vector<Point> corners;
        if (n % 2 == 0)
            corners = {{x(random), y(random)}, {x(random), y(random)}, {x(random), y(random)}};
        else
        {
            const Point centre{x(random), y(random)};
            const float outer = size(random), start = turn(random);
            for (int k = 0; k < 8; ++k)
            {
                const float r = k % 2 == 0 ? outer : outer / 3, a = start + k * std::numbers::pi_v<float> / 4;
                corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
            }
        }
        std::vector<Point> lines;
        for (std::size_t i = 0; i < corners.size(); ++i)
        {
            lines.push_back(corners[i]);
            lines.push_back(corners[(i + 1) % corners.size()]);
        }
        // As separate lines and as one polyline.
        const auto rows = accumulate(40, 30, lines), joined = accumulate(40, 30, corners, true);
        for (int py = 0; py < 30; ++py)
            for (int px = 0; px < 40; ++px)
            {
                const int expected = static_cast<int>(std::lround(255 * clippedArea(corners, px, py)));
                worst = std::max({worst, std::abs(rows[py][px] - expected), std::abs(joined[py][px] - expected)});
            }
    }
    EXPECT_LE(worst, 1);
}

TEST(PixelBlend, PremultipliedColourIsCairosSolidSource)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    int wrong = 0;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned v = 0; v < 256; v += 3)
        {
            const Color c = ColorSetARGB(a, v, 255 - v, v / 2);
            cairo_set_source_rgba(cr, ColorGetR(c) / 255.0, ColorGetG(c) / 255.0, ColorGetB(c) / 255.0, a / 255.0);
            cairo_paint(cr);
            cairo_surface_flush(s);
            wrong += *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s)) != premultiplied(c);
        }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    EXPECT_EQ(wrong, 0);
}

TEST(PixelBlend, OverAndAddFollowTheirFormulas)
{
    // Each channel: over gives s m + d (1 - a_s m), add gives min(1, s m + d), all in bytes
    // rounded to nearest at each product.
    const auto byteOf = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    const std::uint32_t source = 0x80402010u, pixel = 0xC0A0FF10u;
    for (const std::uint32_t m : {0u, 1u, 100u, 254u, 255u})
        for (const PixelOp op : {PixelOp::Over, PixelOp::Add})
        {
            std::uint32_t p = pixel;
            PixelWriter{source, op}.write(p, m);
            for (const int shift : {0, 8, 16, 24})
            {
                const int s = static_cast<int>(std::lround(byteOf(source, shift) * m / 255.0));
                const int sa = static_cast<int>(std::lround(byteOf(source, 24) * m / 255.0));
                const int d = byteOf(pixel, shift);
                const int expected = op == PixelOp::Add ? std::min(255, s + d)
                                                        : s + static_cast<int>(std::lround(d * (255 - sa) / 255.0));
                EXPECT_EQ(byteOf(p, shift), expected) << "coverage " << m << " shift " << shift;
            }
        }
}
} // namespace

}  // namespace coverage_test
