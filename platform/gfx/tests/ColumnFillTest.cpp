// A column one pixel wide stretched under a polygon clip: the canvas's own drawing against the
// same drawing handed to Cairo directly.
#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace column_fill_test {

namespace
{
using namespace gfx;
using gfxtest::Raster;

// The 100 x 100 destination fills the raster exactly at scale 2.
constexpr int kSize = 200;
// Premultiplied and partly transparent, so that blending over it shows.
constexpr std::uint32_t kBackground = 0xC0203040u;

// One drawing described once, so that both painters get the same input. They apply the transform
// first, so the clips and dst are in local units. The polygon needs at least two points, since its
// first edge is built without checking, and the length of column must be a multiple of imageWidth,
// as the image height is their quotient.
struct Scene
{
    Matrix transform;
    Rect clipRect;              // whole device pixels
    std::vector<Point> polygon; // closed
    bool evenOdd = false;
    bool antiAliasedClip = false;
    bool curvedClip = false; // the polygon's first edge as a quadratic
    bool rectAfterPolygon = false;
    bool restoredClip = false;         // the polygon clip saved and restored before drawing
    std::vector<std::uint32_t> column; // row after row
    int imageWidth = 1;
    Rect dst;
    Sampling sampling = Sampling::Linear;
    std::uint8_t alpha = 255;
};

// Builds the polygon as a path. The quadratic's control point lies 30 to the right of the first
// point; drawWithCairo() uses the same offset, and the two must change together or the curved case
// compares different shapes.
Path clipShape(const Scene& s)
{
    Path p;
    p.moveTo(s.polygon[0].x, s.polygon[0].y);
    if (s.curvedClip)
        p.quadTo(s.polygon[0].x + 30, s.polygon[0].y, s.polygon[1].x, s.polygon[1].y);
    else
        p.lineTo(s.polygon[1].x, s.polygon[1].y);
    for (std::size_t i = 2; i < s.polygon.size(); ++i)
        p.lineTo(s.polygon[i].x, s.polygon[i].y);
    p.close();
    p.setFillType(s.evenOdd ? PathFillType::EvenOdd : PathFillType::Winding);
    return p;
}

void drawWithCanvas(Raster& r, const Scene& s)
{
    Canvas& c = r.canvas();
    c.concat(s.transform);
    c.clipRect(s.clipRect, ClipOp::Intersect, false);
    // Saved after the transform and the rectangle clip, so that the restore below takes away only
    // the polygon clip.
    c.save();
    c.clipPath(clipShape(s), ClipOp::Intersect, s.antiAliasedClip);
    if (s.restoredClip)
        c.restore();
    if (s.rectAfterPolygon)
        c.clipRect(Rect::MakeLTRB(0, 0, 60, 60), ClipOp::Intersect, false);
    Paint paint;
    paint.antiAlias = true;
    paint.color = ColorSetARGB(s.alpha, 10, 200, 30); // only the alpha counts
    c.drawImageRect(Image(s.imageWidth, static_cast<int>(s.column.size()) / s.imageWidth, s.column), s.dst, s.sampling,
                    &paint);
}

// The same through Cairo's own calls.
void drawWithCairo(Raster& r, const Scene& s)
{
    // Cairo draws straight into the raster's own pixels, with rows of width * 4 bytes and no copy,
    // so r.pixels must not be reallocated while the surface exists.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(r.pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, r.width, r.height, r.width * 4);
    cairo_t* cr = cairo_create(surface);
    const Matrix& m = s.transform;
    // cairo_matrix_t lists its members by column, xx, yx, xy, yy, x0, y0, which is why skewY comes
    // before skewX.
    const cairo_matrix_t ctm{m.scaleX, m.skewY, m.skewX, m.scaleY, m.transX, m.transY};
    cairo_set_matrix(cr, &ctm);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, s.clipRect.left, s.clipRect.top, s.clipRect.width(), s.clipRect.height());
    cairo_clip(cr);
    // Leaving the polygon out altogether is the counterpart of the canvas setting the clip and
    // restoring it.
    if (!s.restoredClip)
    {
        const Point& p0 = s.polygon[0];
        cairo_move_to(cr, p0.x, p0.y);
        if (s.curvedClip)
        {
            // The quadratic as the cubic of the same curve.
            const Point c{p0.x + 30, p0.y}, e = s.polygon[1];
            // A quadratic equals the cubic whose control points lie two thirds of the way from
            // each end to the quadratic's own. With p0.x 0 and c.x 30 the first is at x 20.
            cairo_curve_to(cr, p0.x + 2 * (c.x - p0.x) / 3, p0.y + 2 * (c.y - p0.y) / 3, e.x + 2 * (c.x - e.x) / 3,
                           e.y + 2 * (c.y - e.y) / 3, e.x, e.y);
        }
        // The curve already ends at point 1, so the straight edges go on from point 2.
        for (std::size_t i = s.curvedClip ? 2 : 1; i < s.polygon.size(); ++i)
            cairo_line_to(cr, s.polygon[i].x, s.polygon[i].y);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_set_antialias(cr, s.antiAliasedClip ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    if (s.rectAfterPolygon)
    {
        // The antialias mode set for the polygon still holds here. The case that uses this
        // rectangle leaves it at NONE, matching the false given to the canvas.
        cairo_rectangle(cr, 0, 0, 60, 60);
        cairo_clip(cr);
    }
    // A copy, because Cairo takes a pointer to mutable bytes. It has to outlive the image surface,
    // which reads from it when painting.
    std::vector<std::uint32_t> column = s.column;
    const int w = s.imageWidth, h = static_cast<int>(column.size()) / w;
    cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(column.data()),
                                                                 CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_filter(pattern, s.sampling == Sampling::Linear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Bilinear sampling near the border reaches past the image. PAD repeats the edge pixels there,
    // where the default would blend in transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t toImage;
    // A pattern matrix maps user space to the image, the inverse of placing the image. For a
    // column of 50 rows and a dst 100 high the y scale is 0.5, so user y 100 reads row position
    // 50. The translation added next acts on a point before this scale does.
    cairo_matrix_init_scale(&toImage, w / static_cast<double>(s.dst.width()), h / static_cast<double>(s.dst.height()));
    cairo_matrix_translate(&toImage, -s.dst.left, -s.dst.top);
    cairo_pattern_set_matrix(pattern, &toImage);
    cairo_set_source(cr, pattern);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    // Because PAD extends the image without end, the paint has to be confined to dst by a clip.
    // Painting is used instead of filling since it takes the alpha as an argument.
    cairo_rectangle(cr, s.dst.left, s.dst.top, s.dst.width(), s.dst.height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, s.alpha / 255.0);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(image);
    cairo_destroy(cr);
    // Flushing makes sure that pending drawing has reached r.pixels before the caller reads them.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

// Both painters start from the same background, so a difference between two results comes from the
// painting alone.
Raster drawn(const Scene& s, bool withCanvas)
{
    Raster r(kSize, kSize);
    std::fill(r.pixels.begin(), r.pixels.end(), kBackground);
    if (withCanvas)
        drawWithCanvas(r, s);
    else
        drawWithCairo(r, s);
    return r;
}

// Premultiplied pixels of any alpha.
std::vector<std::uint32_t> randomColumn(std::mt19937& random, int height)
{
    std::vector<std::uint32_t> column;
    for (int i = 0; i < height; ++i)
    {
        const unsigned a = std::uniform_int_distribution<unsigned>(0, 255)(random);
        // A premultiplied channel can't exceed its alpha: with a at 100 the channels are drawn
        // from 0..100.
        std::uniform_int_distribution<unsigned> channel(0, a);
        column.push_back(a << 24 | channel(random) << 16 | channel(random) << 8 | channel(random));
    }
    return column;
}

// A band as the stereoscope draws it: left edges upwards, right edges back down, wandering and
// crossing itself; or any polygon over the area.
std::vector<Point> randomBand(std::mt19937& random, bool anyPolygon)
{
    // Points range from -10 to 110, beyond the clip rectangle of randomScene(), so outlines also
    // run across its edges.
    std::uniform_real_distribution<float> x(-10, 110), half(0, 30), step(0.2f, 4);
    std::vector<Point> points;
    if (anyPolygon)
    {
        for (int i = 0; i < 40; ++i)
            points.push_back({x(random), x(random)});
        return points;
    }
    std::vector<Point> middle;
    // Steps are at most 4 over a stretch of 105, which gives at least 27 rows. Each centre is
    // drawn independently of the one before, so neighbouring rows jump sideways and the edges
    // cross.
    for (float y = 100; y > -5; y -= step(random))
        middle.push_back({std::uniform_real_distribution<float>(20, 80)(random), y});
    std::vector<float> halves;
    for (std::size_t i = 0; i < middle.size(); ++i)
        halves.push_back(half(random));
    for (std::size_t i = 0; i < middle.size(); ++i)
        points.push_back({middle[i].x - halves[i], middle[i].y});
    // Testing before decrementing lets the unsigned index reach 0 without wrapping round.
    for (std::size_t i = middle.size(); i-- > 0;)
        points.push_back({middle[i].x + halves[i], middle[i].y});
    return points;
}

// The seed alone decides the random parts, so a failing seed can be run again. The generator is
// shared by all the draws, and adding or reordering one changes the scenes that follow from a
// seed.
Scene randomScene(unsigned seed, const Matrix& transform, Sampling sampling, bool restoredClip = false)
{
    std::mt19937 random(seed);
    Scene s;
    s.transform = transform;
    s.clipRect = Rect::MakeLTRB(2, 3, 95, 97);
    // Seeds 3, 7 and 11 give an arbitrary polygon. They are odd, so those are filled even-odd,
    // while the bands meet both rules.
    s.polygon = randomBand(random, seed % 4 == 3);
    s.evenOdd = seed % 2 == 1;
    s.column = randomColumn(random, std::uniform_int_distribution<int>(1, 300)(random));
    s.dst = Rect::MakeXYWH(0, 0, 100, 100);
    s.sampling = sampling;
    s.restoredClip = restoredClip;
    // Drawn as int because uniform_int_distribution isn't defined for 8-bit types. Starting at 1
    // keeps the image from being wholly transparent.
    s.alpha = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(random));
    return s;
}

// Works only on a mask drawn with the opaque white column, where a pixel let through can't keep
// the background colour. Positions off the raster count as outside, so nearOutline() may probe
// past the border.
bool inside(const Raster& mask, int x, int y)
{
    return x >= 0 && y >= 0 && x < mask.width && y < mask.height && mask.at(x, y) != kBackground;
}

// Within two pixels of a pixel on the other side of the clip's outline.
bool nearOutline(const Raster& mask, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (inside(mask, x + dx, y + dy) != inside(mask, x, y))
                return true;
    return false;
}

struct Comparison
{
    int inside = 0;       // pixels inside the clip for both
    int insideDiffer = 0; // of them, of another colour
    int largest = 0;      // channel difference there
    int clipDiffer = 0;   // pixels inside for one only
    // The part of clipDiffer that closeness to Cairo's outline can't explain.
    int awayFromOutline = 0;
    int outsideWritten = 0; // outside for both and changed
};

// Draws the scene four times: opaque with each painter to learn which pixels its clip lets
// through, then as given with each to compare colours. Colours are compared only where both clips
// agree, so a dispute over an edge pixel isn't also counted as a wrong colour.
Comparison compare(const Scene& scene)
{
    // Where the clip lets through: an opaque column at full alpha.
    Scene opaque = scene;
    // The number of rows stays the same, so the mask is sampled with the same geometry as the real
    // drawing.
    opaque.column.assign(scene.column.size(), 0xFFFFFFFFu);
    opaque.alpha = 255;
    const Raster fastMask = drawn(opaque, true), cairoMask = drawn(opaque, false);
    const Raster fast = drawn(scene, true), cairo = drawn(scene, false);
    Comparison c;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const bool inFast = inside(fastMask, x, y), inCairo = inside(cairoMask, x, y);
            if (inFast && inCairo)
            {
                int largest = 0;
                for (const int shift : {0, 8, 16, 24})
                    largest = std::max(largest, std::abs(static_cast<int>((fast.at(x, y) >> shift) & 0xFF) -
                                                         static_cast<int>((cairo.at(x, y) >> shift) & 0xFF)));
                ++c.inside;
                c.insideDiffer += largest > 0;
                c.largest = std::max(c.largest, largest);
            }
            else if (inFast != inCairo)
            {
                ++c.clipDiffer;
                c.awayFromOutline += !nearOutline(cairoMask, x, y);
            }
            else
                c.outsideWritten += fast.at(x, y) != kBackground;
        }
    return c;
}

TEST(ColumnFill, RandomBandsAndColumnsMatchCairo)
{
    const struct
    {
        const char* name;
        Matrix transform;
        Sampling sampling;
        bool restoredClip; // only the rectangle clips
    } cases[] = {
        {"scale 2, linear", Matrix{2, 0, 0, 0, 2, 0}, Sampling::Linear, false},
        {"scale 2, nearest", Matrix{2, 0, 0, 0, 2, 0}, Sampling::Nearest, false},
        {"scale 1.5, moved, linear", Matrix{1.5f, 0, 20, 0, 1.5f, 10}, Sampling::Linear, false},
        {"scale 1 and 1.25, moved, linear", Matrix{1, 0, 7, 0, 1.25f, -3}, Sampling::Linear, false},
        {"polygon clip restored", Matrix{2, 0, 0, 0, 2, 0}, Sampling::Linear, true},
    };
    // Totals over all 60 scenes. The limits on how many pixels may differ apply to these sums,
    // while the limits inside the loop hold for every scene.
    int inside = 0, insideDiffer = 0, clipDiffer = 0;
    for (const auto& k : cases)
        for (unsigned seed = 1; seed <= 12; ++seed)
        {
            const Comparison c = compare(randomScene(seed, k.transform, k.sampling, k.restoredClip));
            const std::string where = std::string(k.name) + ", seed " + std::to_string(seed);
            // Guards against a scene whose clip lets almost nothing through, which would pass the
            // other checks without testing anything.
            EXPECT_GT(c.inside, 100) << where;
            EXPECT_LE(c.largest, 1) << where;
            EXPECT_EQ(c.awayFromOutline, 0) << where;
            EXPECT_EQ(c.outsideWritten, 0) << where;
            inside += c.inside;
            insideDiffer += c.insideDiffer;
            clipDiffer += c.clipDiffer;
        }
    // Cairo's rounding of where a row samples the column now and then falls the other way: a
    // row off by one in a channel. Pixels whose centres lie on the outline to within rounding
    // may fall either way.
    EXPECT_LT(insideDiffer, inside / 1000);
    EXPECT_LT(clipDiffer, inside / 100);
}

// Unlike the random scenes, these must equal Cairo's result pixel for pixel, with no tolerance.
// Every case takes the same scene and changes one property of it.
TEST(ColumnFill, EverythingElseIsCairosOwn)
{
    const struct
    {
        const char* name;
        void (*change)(Scene&);
    } cases[] = {
        {"rotated", [](Scene& s) { s.transform = Matrix::RotateDeg(15, 100, 100) * s.transform; }},
        {"anti-aliased clip", [](Scene& s) { s.antiAliasedClip = true; }},
        {"curved clip", [](Scene& s) { s.curvedClip = true; }},
        {"a rectangle clipped after the polygon", [](Scene& s) { s.rectAfterPolygon = true; }},
        {"rectangle not on whole pixels", [](Scene& s) { s.dst = Rect::MakeXYWH(0.3f, 0, 99, 100); }},
        {"image two pixels wide",
         [](Scene& s) {
             s.imageWidth = 2;
             // Rounds the length down to an even number, but not below 2, so that two pixels fill
             // each row: 7 becomes 6. A column of one pixel grows to 2 with the given colour.
             s.column.resize(std::max<std::size_t>(2, s.column.size() / 2 * 2), 0x80402010u);
         }},
    };
    for (const auto& k : cases)
    {
        // Seed 5 gives a wandering band under the even-odd rule.
        Scene s = randomScene(5, Matrix{2, 0, 0, 0, 2, 0}, Sampling::Linear);
        k.change(s);
        const Raster fast = drawn(s, true), cairo = drawn(s, false);
        EXPECT_EQ(fast.pixels, cairo.pixels) << k.name;
    }
}
} // namespace

}  // namespace column_fill_test
