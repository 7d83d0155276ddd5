#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace bulk_draw_test {

namespace
{
using namespace gfx;
using gfxtest::Raster;

constexpr Color kBackground = 0xFF203040u;

// A skew far too small to move anything visibly; it sends the same drawing down the general
// path, which takes only transforms that scale and translate.
void useGeneralPath(Canvas& c)
{
    c.concat(Matrix{1, 1e-7f, 0, 0, 1, 0});
}

struct Difference
{
    int largest = 0; // channel difference
    int pixels = 0;  // that differ at all
    int beyond = 0;  // that differ by more than the bound asked for
};

Difference compare(const Raster& a, const Raster& b, int bound, const std::function<bool(int, int)>& where)
{
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            if (!where(x, y))
                continue;
            int largest = 0;
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(static_cast<int>((a.at(x, y) >> shift) & 0xFF) -
                                                     static_cast<int>((b.at(x, y) >> shift) & 0xFF)));
            d.largest = std::max(d.largest, largest);
            d.pixels += largest > 0;
            d.beyond += largest > bound;
        }
    return d;
}

bool everywhere(int, int)
{
    return true;
}

// Draws the same thing through the fast path (scaled by 2 and moved) and through the general path.
struct FastAndGeneral
{
    FastAndGeneral(int w, int h, const std::function<void(Canvas&)>& draw) : fast(w, h), general(w, h)
    {
        for (Raster* r : {&fast, &general})
        {
            r->canvas().clear(kBackground);
            r->canvas().translate(3, -2);
            r->canvas().scale(2, 2);
        }
        useGeneralPath(general.canvas());
        draw(fast.canvas());
        draw(general.canvas());
    }

    Raster fast, general;
};

struct Dot
{
    Point centre;
    float radius;
    Color color;
};

// Random dots over the area and a little beyond it, radius from 0.25 to radiusMost, any alpha.
std::vector<Dot> randomDots(int count, float width, float height, float radiusMost, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-5, width + 5), y(-5, height + 5), radius(0.25f, radiusMost);
    std::uniform_int_distribution<unsigned> byte(0, 255);
    std::vector<Dot> dots;
    for (int i = 0; i < count; ++i)
        dots.push_back({{x(random), y(random)},
                        radius(random),
                        ColorSetARGB(byte(random), byte(random), byte(random), byte(random))});
    return dots;
}

Paint dotPaint(const Dot& d, BlendMode mode, bool roundDot)
{
    Paint p = roundDot ? gfxtest::strokePaint(d.color, 2 * d.radius) : gfxtest::fillPaint(d.color);
    p.cap = StrokeCap::Round;
    p.blendMode = mode;
    return p;
}

TEST(BulkDraw, RandomDotsAndCirclesMatchTheGeneralPath)
{
    // The fast path covers each pixel by the exact area of the disc in it. Cairo flattens curves
    // to polygons within 0.1 pixel, inside the curve: its discs are a little smaller, so edge
    // pixels differ by up to a tenth of the colour's contrast for each edge that crosses them
    // (rather more for circles, whose curves are cubics first; added dots sum their errors).
    const struct
    {
        const char* name;
        BlendMode mode;
        bool roundDots;
        int largest;    // channel levels
        double beyond8; // share of all pixels differing by more than 8 levels
    } cases[] = {{"circles over", BlendMode::SrcOver, false, 24, 0.005},
                 {"circles added", BlendMode::Plus, false, 36, 0.02},
                 {"round dots over", BlendMode::SrcOver, true, 12, 0.0005},
                 {"round dots added", BlendMode::Plus, true, 16, 0.001}};
    const std::vector<Dot> dots = randomDots(2000, 200, 150, 8, 7);
    for (const auto& c : cases)
    {
        const FastAndGeneral drawn(406, 300, [&](Canvas& canvas) {
            for (const Dot& d : dots)
            {
                const Paint p = dotPaint(d, c.mode, c.roundDots);
                if (c.roundDots)
                    canvas.drawPoints(PointMode::Points, 1, &d.centre, p);
                else
                    canvas.drawCircle(d.centre.x, d.centre.y, d.radius, p);
            }
        });
        const Difference d = compare(drawn.fast, drawn.general, 8, everywhere);
        EXPECT_LE(d.largest, c.largest) << c.name;
        EXPECT_LE(d.beyond, c.beyond8 * 406 * 300) << c.name;
        EXPECT_GT(d.pixels, 0) << c.name << ": the same pixels, so not the fast path";
    }
}

TEST(BulkDraw, ManyDotsOfOneSizeMatchTheGeneralPath)
{
    // Many dots of one small size in one call take their coverage from stamps of the exact
    // areas, within a couple of levels of them: the bounds of dots drawn one by one hold.
    const struct
    {
        const char* name;
        float width; // 0 for a hairline, one device pixel
        BlendMode mode;
        int largest;
        double beyond8;
    } cases[] = {{"width 1 over", 1, BlendMode::SrcOver, 12, 0.0005},
                 {"width 1 added", 1, BlendMode::Plus, 16, 0.001},
                 {"hairline over", 0, BlendMode::SrcOver, 12, 0.0005},
                 {"width 3 added", 3, BlendMode::Plus, 16, 0.001}};
    // Apart, as the general path fills them as one shape: a grid 5 units apart over the area
    // and a little beyond it, each moved by up to 1 unit either way.
    std::mt19937 random(13);
    std::uniform_real_distribution<float> jitter(-1, 1);
    std::vector<Point> centres;
    for (int j = -1; j <= 31; ++j)
        for (int i = -1; i <= 41; ++i)
            centres.push_back({5.0f * i + jitter(random), 5.0f * j + jitter(random)});
    for (const auto& c : cases)
    {
        Paint paint = gfxtest::strokePaint(0x90E0C0A0u, c.width);
        paint.cap = StrokeCap::Round;
        paint.blendMode = c.mode;
        const FastAndGeneral drawn(406, 300, [&](Canvas& canvas) {
            canvas.drawPoints(PointMode::Points, centres.size(), centres.data(), paint);
        });
        const Difference d = compare(drawn.fast, drawn.general, 8, everywhere);
        EXPECT_LE(d.largest, c.largest) << c.name;
        EXPECT_LE(d.beyond, c.beyond8 * 406 * 300) << c.name;
        EXPECT_GT(d.pixels, 0) << c.name << ": the same pixels, so not the fast path";
    }
}
} // namespace
namespace
{
// A closed random walk of count steps of up to step units each way, kept within the area: it
// crosses itself many times, leaving regions of every winding.
Path randomWalk(int count, float width, float height, float step, unsigned seed, bool closed = false)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> move(-step, step);
    std::vector<Point> points{{width / 2, height / 2}};
    for (int i = 1; i < count; ++i)
    {
        const Point p = points.back();
        points.push_back({std::clamp(p.x + move(random), 0.0f, width), std::clamp(p.y + move(random), 0.0f, height)});
    }
    return Path().addPoly(points, closed);
}

// Whether the pixel and its eight neighbours hold the same value in the image: no edge passes.
bool awayFromEdges(const Raster& r, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int nx = std::clamp(x + dx, 0, r.width - 1), ny = std::clamp(y + dy, 0, r.height - 1);
            if (r.at(nx, ny) != r.at(x, y))
                return false;
        }
    return true;
}

TEST(BulkDraw, SelfIntersectingPolygonWithRoundedCornersMatchesTheGeneralPath)
{
    Paint fill = gfxtest::fillPaint(0x33FFFFFFu);
    fill.pathEffect = PathEffect::Corner(2);
    const struct
    {
        bool closed;
        Color background;
    } cases[] = {{false, kColorTransparent}, {false, kBackground}, {true, kBackground}};
    for (const auto& [closed, background] : cases)
    {
        SCOPED_TRACE(closed ? "closed" : "open");
        const Path walk = randomWalk(2000, 360, 185, 12, 3, closed);
        Raster fast(736, 382), general(736, 382);
        for (Raster* r : {&fast, &general})
        {
            r->canvas().clear(background);
            r->canvas().translate(3, 2);
            r->canvas().scale(2, 2);
        }
        useGeneralPath(general.canvas());
        fast.canvas().drawPath(walk, fill);
        general.canvas().drawPath(walk, fill);
        int away = 0;
        const Difference inner = compare(fast, general, 0, [&](int x, int y) {
            const bool a = awayFromEdges(general, x, y);
            away += a;
            return a;
        });
        EXPECT_EQ(inner.pixels, 0);
        EXPECT_GT(away, 736 * 382 / 2);
        // Edge pixels: where regions of opposite winding, or of winding 2 and 0, meet within a
        // pixel the fast path's coverage may be off by up to the fill's whole alpha (51); at most
        // 2.5 % of edge pixels differ by more than 4 levels and 0.5 % by more than 16.
        const auto edge = [&](int x, int y) { return !awayFromEdges(general, x, y); };
        const int edges = 736 * 382 - away;
        EXPECT_LE(compare(fast, general, 4, edge).beyond, edges / 40);
        EXPECT_LE(compare(fast, general, 16, edge).beyond, edges / 200);
    }
}
} // namespace
namespace
{
// One of each fast drawing, spread over and beyond a 200 x 140 area.
void drawEachKind(Canvas& c)
{
    const std::vector<Dot> dots = randomDots(300, 100, 70, 6, 11);
    std::vector<Point> centres;
    for (const Dot& d : dots)
        centres.push_back(d.centre);
    Paint polygon = gfxtest::fillPaint(0x80FF8040u);
    polygon.pathEffect = PathEffect::Corner(2);
    c.drawPath(randomWalk(400, 100, 70, 20, 5), polygon);
    for (std::size_t i = 0; i < 100; ++i)
        c.drawCircle(dots[i].centre.x, dots[i].centre.y, dots[i].radius, gfxtest::fillPaint(dots[i].color));
    Paint dot = gfxtest::strokePaint(0xFFFFFFFFu, 3);
    dot.cap = StrokeCap::Round;
    c.drawPoints(PointMode::Points, centres.size(), centres.data(), dot);
    // Enough small dots of one size in one call to be stamped.
    std::vector<Point> small;
    for (const Dot& d : randomDots(1000, 100, 70, 1, 12))
        small.push_back(d.centre);
    dot = gfxtest::strokePaint(0xFF40C0FFu, 1);
    dot.cap = StrokeCap::Round;
    c.drawPoints(PointMode::Points, small.size(), small.data(), dot);
}

TEST(BulkDraw, NothingIsWrittenOutsideTheClip)
{
    const struct
    {
        int left, top, right, bottom;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
    } clip{37, 23, 151, 109};
    for (const bool layer : {false, true})
    {
        const FastAndGeneral drawn(200, 140, [&](Canvas& c) {
            // The clip's device pixels in local units (scaled by 2, moved by 3, -2).
            c.clipRect(Rect::MakeLTRB((clip.left - 3) / 2.0f, (clip.top + 2) / 2.0f, (clip.right - 3) / 2.0f,
                                      (clip.bottom + 2) / 2.0f),
                       ClipOp::Intersect, false);
            if (layer)
                c.saveLayerAlpha(1);
            c.translate(-1.5f, 0);
            drawEachKind(c);
            c.restoreToCount(1);
        });
        int changed = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                if (!inside)
                {
                    ASSERT_EQ(drawn.fast.at(x, y), kBackground) << x << ", " << y << (layer ? " in a layer" : "");
                }
                changed += inside && drawn.fast.at(x, y) != kBackground;
            }
        EXPECT_GT(changed, clip.width() * clip.height() / 2);
        // Within the clip, in a layer as well, the fast path draws where the general path does.
        const Difference d = compare(drawn.fast, drawn.general, 32, everywhere);
        EXPECT_LE(d.beyond, clip.width() * clip.height() / 100) << (layer ? "in a layer: " : "") << d.largest;
    }
}

// The alpha two coincident dots of alpha 128 leave on a transparent pixel: drawn one by one (the
// fast path) that is 128 + 128 x 127 / 255 = 192; the general path fills them as one shape, 128.
// Added at alpha 64, the fast path gives 64 + 64 = 128, the general path 64.
unsigned twoDotsAlpha(const std::function<void(Canvas&)>& setUp, const Paint& paint)
{
    Raster r(40, 40);
    setUp(r.canvas());
    const Point twice[] = {{20, 20}, {20, 20}};
    r.canvas().drawPoints(PointMode::Points, 2, twice, paint);
    r.canvas().restoreToCount(1);
    return r.alphaAt(20, 20);
}

TEST(BulkDraw, OnlyScaleAndTranslationWithARectangleClipTakeTheFastPath)
{
    Paint dot = gfxtest::strokePaint(0x80FFFFFFu, 8);
    dot.cap = StrokeCap::Round;
    Paint aliased = dot, gradient = dot, cleared = dot, added = dot;
    aliased.antiAlias = false;
    gradient.color = 0xFFFFFFFFu; // the shader's stops carry the alpha
    gradient.shader = Shader::LinearGradient({0, 0}, {40, 0}, 0x80FFFFFFu, 0x80FFFFFFu);
    cleared.blendMode = BlendMode::Src;
    added.color = 0x40FFFFFFu;
    added.blendMode = BlendMode::Plus;
    const auto none = [](Canvas&) {};
    const struct
    {
        const char* name;
        std::function<void(Canvas&)> setUp;
        Paint paint;
        unsigned expected;
    } cases[] = {
        {"plain", none, dot, 192},
        {"added", none, added, 128},
        {"scaled and moved", [](Canvas& c) { c.translate(10, 10), c.scale(0.5f, 0.5f); }, dot, 192},
        {"whole-pixel clip", [](Canvas& c) { c.clipRect(Rect::MakeLTRB(2, 2, 30.4f, 30), ClipOp::Intersect, false); },
         dot, 192},
        {"in a layer", [](Canvas& c) { c.saveLayerAlpha(1); }, dot, 192},
        {"rotated", [](Canvas& c) { c.rotate(30, 20, 20); }, dot, 128},
        {"path clip",
         [](Canvas& c) { c.clipPath(Path().moveTo(0, 0).lineTo(60, 0).lineTo(0, 60), ClipOp::Intersect, true); }, dot,
         128},
        {"clip of part pixels", [](Canvas& c) { c.clipRect(Rect::MakeLTRB(2, 2, 30.4f, 30), ClipOp::Intersect, true); },
         dot, 128},
        {"not anti-aliased", none, aliased, 128},
        {"gradient", none, gradient, 128},
        {"another blend", none, cleared, 128},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(twoDotsAlpha(c.setUp, c.paint), c.expected, 1) << c.name;
}

// The polygon through Cairo directly, as the general path hands it over.
void cairoPolygon(cairo_t* cr, const Matrix& m, const std::vector<Point>& points)
{
    const cairo_matrix_t matrix{m.scaleX, m.skewY, m.skewX, m.scaleY, m.transX, m.transY};
    cairo_set_matrix(cr, &matrix);
    cairo_new_path(cr);
    for (const Point& p : points)
        cairo_line_to(cr, p.x, p.y);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, 1, 1, 1, 0x80 / 255.0);
    cairo_fill(cr);
}

TEST(BulkDraw, RotatedOrPathClippedPolygonIsCairosOwn)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<float> coordinate(5, 95);
    std::vector<Point> points;
    for (int i = 0; i < 300; ++i)
        points.push_back({coordinate(random), coordinate(random)});
    const Path polygon = Path().addPoly(points, true);
    for (const bool rotated : {true, false})
    {
        Raster canvas(100, 100), direct(100, 100);
        cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(direct.pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, 100, 100, 400);
        cairo_t* cr = cairo_create(s);
        if (rotated)
            canvas.canvas().rotate(20, 50, 50);
        else
        {
            const Path clip = Path().moveTo(0, 0).lineTo(100, 10).lineTo(30, 100);
            canvas.canvas().clipPath(clip, ClipOp::Intersect, true);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 100, 10);
            cairo_line_to(cr, 30, 100);
            cairo_clip(cr);
        }
        canvas.canvas().drawPath(polygon, gfxtest::fillPaint(0x80FFFFFFu));
        cairoPolygon(cr, canvas.canvas().getLocalToDevice(), points);
        cairo_surface_flush(s);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        EXPECT_EQ(compare(canvas, direct, 0, everywhere).pixels, 0) << (rotated ? "rotated" : "path clip");
    }
}
} // namespace
namespace
{
// Random circles over the area and a little beyond it, radius from 0.25 to radiusMost, any alpha.
std::vector<Circle> randomCircles(int count, float width, float height, float radiusMost, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-5, width + 5), y(-5, height + 5), radius(0.25f, radiusMost), alpha(0, 1);
    std::vector<Circle> circles;
    for (int i = 0; i < count; ++i)
        circles.push_back({x(random), y(random), radius(random), alpha(random)});
    return circles;
}

// Each circle by itself in the paint's colour at its alpha times the paint's, rounded to a byte.
void oneByOne(Canvas& c, const std::vector<Circle>& circles, const Paint& paint)
{
    for (const Circle& circle : circles)
    {
        Paint p = paint;
        const long alpha = std::lround(static_cast<float>(ColorGetA(paint.color)) * circle.alpha);
        p.color = (paint.color & 0x00FFFFFFu) | static_cast<Color>(alpha) << 24;
        c.drawCircle(circle.x, circle.y, circle.radius, p);
    }
}

// Device pixels whose centres lie within reach of some circle's edge, and those within reach of
// some circle at all, the circles scaled by (sx, sy) and moved by 3, -2. A point at q times an
// ellipse's size from its centre lies at least |q - 1| times its smaller axis from its edge.
struct Reach
{
    std::vector<bool> edge, touched;
};

Reach reachOf(const std::vector<Circle>& circles, int width, int height, float sx, float sy, float reach)
{
    Reach r{std::vector<bool>(static_cast<std::size_t>(width * height)),
            std::vector<bool>(static_cast<std::size_t>(width * height))};
    for (const Circle& c : circles)
    {
        const float cx = sx * c.x + 3, cy = sy * c.y - 2, rx = sx * c.radius, ry = sy * c.radius;
        const float smaller = std::min(rx, ry);
        for (int y = std::max(0, static_cast<int>(cy - ry - reach));
             y < std::min(height, static_cast<int>(cy + ry + reach) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(cx - rx - reach));
                 x < std::min(width, static_cast<int>(cx + rx + reach) + 1); ++x)
            {
                const float gap = (std::hypot((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry) - 1) * smaller;
                const auto i = static_cast<std::size_t>(y * width + x);
                r.edge[i] = r.edge[i] || std::abs(gap) < reach;
                r.touched[i] = r.touched[i] || gap < reach;
            }
    }
    return r;
}

TEST(BulkDraw, CirclesInOneCallMatchThemOneByOneThroughTheGeneralPath)
{
    // Away from edges the one call differs from Cairo's circles one by one only by rounding:
    // Cairo rounds each circle's premultiplied colour and its blend to 8 bits, up to a level
    // each, the call rounds once; where a dozen circles overlap, what the last few leave adds
    // up. Measured: at most 3 levels over (ellipses too) and 4 added (12 % of those pixels
    // differ at all), the bounds. Edge pixels keep the bounds of circles drawn one by one
    // through the fast path (measured 15, 19 and 12 levels, 114, 753 and 37 pixels beyond 8).
    // Scaled unevenly, the circles are ellipses, covered by their exact areas.
    const struct
    {
        const char* name;
        BlendMode mode;
        Color color;
        float sx, sy;
        int away;       // channel levels away from edges
        int largest;    // channel levels anywhere
        double beyond8; // share of all pixels differing by more than 8 levels
    } cases[] = {{"over", BlendMode::SrcOver, 0xFF40A0E0u, 2, 2, 3, 24, 0.005},
                 {"added, paint alpha 0xC0", BlendMode::Plus, 0xC0E06020u, 2, 2, 4, 36, 0.02},
                 {"ellipses over", BlendMode::SrcOver, 0xFF40A0E0u, 2, 1.5f, 3, 24, 0.005}};
    const int width = 736, height = 382;
    const std::vector<Circle> circles = randomCircles(2000, 366, 192, 6, 17);
    for (const auto& c : cases)
    {
        // A pixel's centre within 1.5 pixels of a circle's edge may be partly covered by it.
        const Reach reach = reachOf(circles, width, height, c.sx, c.sy, 1.5f);
        Paint paint = gfxtest::fillPaint(c.color);
        paint.blendMode = c.mode;
        Raster fast(width, height), general(width, height);
        for (Raster* r : {&fast, &general})
        {
            r->canvas().clear(kBackground);
            r->canvas().translate(3, -2);
            r->canvas().scale(c.sx, c.sy);
        }
        useGeneralPath(general.canvas());
        fast.canvas().drawCircles(circles, paint);
        oneByOne(general.canvas(), circles, paint);
        const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * width + x); };
        int away = 0;
        const Difference inner = compare(fast, general, c.away, [&](int x, int y) {
            const bool a = !reach.edge[at(x, y)];
            away += a;
            return a;
        });
        EXPECT_EQ(inner.beyond, 0) << c.name << ": largest " << inner.largest;
        EXPECT_GT(away, width * height / 4) << c.name;
        const Difference all = compare(fast, general, 8, everywhere);
        EXPECT_LE(all.largest, c.largest) << c.name;
        EXPECT_LE(all.beyond, c.beyond8 * width * height) << c.name;
        EXPECT_GT(all.pixels, 0) << c.name << ": the same pixels, so not the one call";
        int untouched = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!reach.touched[at(x, y)])
                {
                    ++untouched;
                    ASSERT_EQ(fast.at(x, y), kBackground) << c.name << " at " << x << ", " << y;
                }
        EXPECT_GT(untouched, width * height / 20) << c.name;
    }
}

TEST(BulkDraw, OneCircleMatchesCairoInsideAndTheCallDrawsNothingWithoutCircles)
{
    // Wholly covered pixels of a single circle come out as Cairo's own fill, at any alpha.
    for (const Color color : {0xFF40A0E0u, 0x80E06020u, 0x11FFFFFFu})
        for (const BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus})
        {
            Paint paint = gfxtest::fillPaint(color);
            paint.blendMode = mode;
            const FastAndGeneral drawn(100, 80, [&](Canvas& c) { c.drawCircle(20, 18, 15.3f, paint); });
            const Difference d = compare(drawn.fast, drawn.general, 0,
                                         [&](int x, int y) { return std::hypot(x + 0.5f - 43, y + 0.5f - 34) < 29; });
            EXPECT_EQ(d.pixels, 0) << std::hex << color;
        }
    const std::vector<Circle> none = {{20, 20, 0, 1}, {30, 30, 10, 0}, {40, 40, -0.0f, 0.5f}, {50, 50, 8, -1}};
    for (const BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus})
    {
        Paint paint = gfxtest::fillPaint(0xFFFFFFFFu);
        paint.blendMode = mode;
        Raster r(100, 100);
        r.canvas().clear(kBackground);
        r.canvas().drawCircles({}, paint);
        r.canvas().drawCircles(none, paint);
        EXPECT_EQ(std::count(r.pixels.begin(), r.pixels.end(), kBackground), 100 * 100);
    }
}

TEST(BulkDraw, SparseCirclesInOneCallLeaveThePixelsBetweenThemAlone)
{
    // Circles far apart along the same rows, later ones (by their top rows) reaching left and
    // right of the columns those rows held so far: the pixels between them keep their bits, and
    // each disc's inside is Cairo's own fill.
    const std::vector<Circle> circles = {{150, 25, 6, 0.8f}, {20, 30, 6, 0.6f}, {90, 28, 3, 0.5f}, {330, 35, 4, 1}};
    const int width = 736, height = 120;
    const Reach reach = reachOf(circles, width, height, 2, 2, 1.5f);
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    for (const BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus})
    {
        Paint paint = gfxtest::fillPaint(0xFF40A0E0u);
        paint.blendMode = mode;
        const FastAndGeneral drawn(width, height, [&](Canvas& c) { c.drawCircles(circles, paint); });
        int inside = 0, untouched = 0;
        const Difference d = compare(drawn.fast, drawn.general, 0, [&](int x, int y) {
            const bool wholly = reach.touched[at(x, y)] && !reach.edge[at(x, y)];
            inside += wholly;
            return wholly;
        });
        EXPECT_EQ(d.pixels, 0);
        EXPECT_GT(inside, 300);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!reach.touched[at(x, y)])
                {
                    ++untouched;
                    ASSERT_EQ(drawn.fast.at(x, y), kBackground) << x << ", " << y;
                }
        EXPECT_GT(untouched, width * height * 9 / 10);
    }
}

TEST(BulkDraw, CirclesInOneCallStayWithinTheClip)
{
    const int left = 37, top = 23, right = 151, bottom = 109;
    const std::vector<Circle> circles = randomCircles(2000, 100, 70, 8, 23);
    Paint paint = gfxtest::fillPaint(0xFFE0C0A0u);
    for (const bool layer : {false, true})
    {
        Raster r(200, 140);
        r.canvas().clear(kBackground);
        r.canvas().translate(3, -2);
        r.canvas().scale(2, 2);
        r.canvas().clipRect(
            Rect::MakeLTRB((left - 3) / 2.0f, (top + 2) / 2.0f, (right - 3) / 2.0f, (bottom + 2) / 2.0f),
            ClipOp::Intersect, false);
        if (layer)
            r.canvas().saveLayerAlpha(1);
        r.canvas().drawCircles(circles, paint);
        r.canvas().restoreToCount(1);
        int changed = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                if (!inside)
                {
                    ASSERT_EQ(r.at(x, y), kBackground) << x << ", " << y << (layer ? " in a layer" : "");
                }
                changed += inside && r.at(x, y) != kBackground;
            }
        EXPECT_GT(changed, (right - left) * (bottom - top) / 2);
    }
}

TEST(BulkDraw, CirclesInOneCallOutsideTheFastPathAreThemOneByOne)
{
    const std::vector<Circle> circles = randomCircles(300, 100, 70, 8, 29);
    Paint plain = gfxtest::fillPaint(0xC0E06020u);
    Paint gradient = plain, aliased = plain, stroked = plain, replacing = plain;
    gradient.shader = Shader::LinearGradient({0, 0}, {100, 0}, 0xFFFF0000u, 0x800000FFu);
    aliased.antiAlias = false;
    stroked.style = PaintStyle::Stroke;
    stroked.strokeWidth = 1.5f;
    replacing.blendMode = BlendMode::Src;
    const auto none = [](Canvas&) {};
    const struct
    {
        const char* name;
        std::function<void(Canvas&)> setUp;
        Paint paint;
    } cases[] = {
        {"rotated", [](Canvas& c) { c.rotate(20, 50, 35); }, plain},
        {"path clip",
         [](Canvas& c) { c.clipPath(Path().moveTo(0, 0).lineTo(100, 10).lineTo(30, 70), ClipOp::Intersect, true); },
         plain},
        {"gradient", none, gradient},
        {"not anti-aliased", none, aliased},
        {"stroked", none, stroked},
        {"another blend", none, replacing},
    };
    for (const auto& c : cases)
    {
        Raster call(200, 140), each(200, 140);
        for (Raster* r : {&call, &each})
        {
            r->canvas().clear(kBackground);
            r->canvas().scale(2, 2);
            c.setUp(r->canvas());
        }
        call.canvas().drawCircles(circles, c.paint);
        oneByOne(each.canvas(), circles, c.paint);
        EXPECT_TRUE(call.pixels == each.pixels) << c.name;
        EXPECT_GT(
            std::count_if(call.pixels.begin(), call.pixels.end(), [](std::uint32_t p) { return p != kBackground; }),
            200 * 140 / 4)
            << c.name;
    }
}
} // namespace

}  // namespace bulk_draw_test
