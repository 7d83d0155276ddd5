/*
 * Shapes lines of text into glyph blobs and draws them, singly or as a set laid end to end. shape
 * fixes a line's blob and bounds, and draw merely shifts them, so repeated drawing needs no new
 * shaping. A set places its joint bounds with a single matrix and draws nothing while its ready
 * flag is off, so its lines belong in place before the flag is set.
 */
#include "ui/controls/ZebTextLine.h"

#include "ui/controls/ZebSkTextBlobBuilderRunHandler.h"

#include "platform/gfx/Paint.h"
#include "platform/gfx/Shaper.h"
#include "platform/gfx/Typeface.h"

#include <algorithm>
#include <array>

namespace juce
{
namespace
{
// Tabular figures share one width in fonts that offer them, so a changing number keeps its length.
constexpr gfx::FourByteTag kTabular = gfx::SetFourByteTag('t', 'n', 'u', 'm');
constexpr gfx::FourByteTag kKerning = gfx::SetFourByteTag('k', 'e', 'r', 'n');
constexpr gfx::FourByteTag kStylisticSet1 = gfx::SetFourByteTag('s', 's', '0', '1');

// Font id 5 is the numbers font with its alternative digits.
constexpr int kAlternativeDigitsFontId = 5;

// clang-format off
constexpr std::array<gfx::FontFeature, 1> kAlternativeDigitsFeatures{{
    {kStylisticSet1, 1, 0, 100},
}};
constexpr std::array<gfx::FontFeature, 2> kDefaultFeatures{{
    {kTabular, 1, 0, 100},
    {kKerning, 1, 0, 1000},
}};
// clang-format on

// Characters missing from a line's font are looked for in the product's own text faces first, so
// that the window draws the same letters wherever its fonts have them: the bold text face (the
// numbers and symbols fonts have no letters; bold as asked of the installed fonts) and the second
// text font. Only what none of them has comes from the installed fonts that match this.
constexpr std::array<int, 2> kFallbackFontIds{2, 13};
const std::string kFallbackFamily = "Times";
constexpr gfx::FontStyle kFallbackStyle{700, 5, gfx::FontSlant::Upright};

gfx::Rect moved(const gfx::Rect& r, gfx::Point by)
{
    return gfx::Rect::MakeLTRB(r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y);
}

// The joint bounds of the lines; all zero without lines.
gfx::Rect unionOfBounds(const std::vector<ZebTextLine>& lines)
{
    if (lines.empty())
        return {};
    // Starting from a real line and not from zero keeps the origin out of the union: a lone line
    // from 10 to 30 would otherwise give 0 to 30.
    gfx::Rect u = lines.front().bounds;
    for (const ZebTextLine& line : lines)
    {
        u.left = std::min(u.left, line.bounds.left);
        u.top = std::min(u.top, line.bounds.top);
        u.right = std::max(u.right, line.bounds.right);
        u.bottom = std::max(u.bottom, line.bounds.bottom);
    }
    return u;
}
} // namespace

ZebTextLine::ZebTextLine() : style(0, 0xff111111, 1, 0xff111111, 0, 24) {}

std::span<const gfx::FontFeature> textLineFeatures(int fontId)
{
    // The returned span points into constants, so it stays valid after the call.
    if (fontId == kAlternativeDigitsFontId)
        return kAlternativeDigitsFeatures;
    return kDefaultFeatures;
}

void ZebTextLine::shape(const std::string& newText, const ZebTextStyle& newStyle, gfx::Point origin)
{
    text = newText;
    style = newStyle;
    font = style.font;
    std::array<std::shared_ptr<const gfx::Typeface>, kFallbackFontIds.size()> ownFaces;
    // Keeps the order of the ids, which is the order in which the faces are handed over.
    std::transform(kFallbackFontIds.begin(), kFallbackFontIds.end(), ownFaces.begin(), getTypeface);
    ZebSkTextBlobBuilderRunHandler handler;
    gfx::shape(text, font, textLineFeatures(style.fontId), gfx::kBidiDefaultLeftToRight,
               {ownFaces, kFallbackFamily, kFallbackStyle}, handler);
    blob = handler.makeBlob();
    const float advance = handler.endPoint().x;
    const float capHeight = handler.largestCapHeight();
    // The origin is the left end of the baseline, and the height is that of the capitals, so
    // descenders hang below the bounds. An advance of 50 and a cap height of 10 at the origin 0, 0
    // give 0 to 50 across and -10 to 0 down. draw relies on the bottom being the baseline.
    bounds.left = origin.x;
    bounds.top = origin.y - capHeight;
    bounds.right = origin.x + advance;
    bounds.bottom = bounds.top + capHeight;
}

gfx::Rect ZebTextLine::draw(gfx::Canvas* canvas, gfx::Point offset, gfx::Rect area) const
{
    const gfx::Rect& b = bounds;
    // An empty area means no alignment: the offset alone moves the line.
    if (!area.isEmpty())
    {
        const float w = area.width(), h = area.height();
        const float toLeft = area.left - b.left;
        // For bounds from 0 to 50 and an area from 10 to 110, the line lands at 10 on the left, at
        // 60 on the right and at 35 when centred.
        if (style.alignment == 0)
            offset.x += toLeft;
        else if (style.alignment == 2)
            offset.x += toLeft + w - b.width();
        else
            offset.x += w * 0.5f + toLeft - b.width() * 0.5f;
        offset.y += h * 0.5f + (area.top - b.top) - b.height() * 0.5f;
    }
    if (blob)
    {
        const float x = b.left + offset.x, y = b.bottom + offset.y;
        // The outline goes first so that the fill covers the inner half of the stroke and the
        // letters keep their weight.
        if (style.outlineWidth > 0)
        {
            gfx::Paint outline;
            outline.antiAlias = true;
            outline.style = gfx::PaintStyle::Stroke;
            outline.color = style.outlineColour;
            outline.strokeWidth = static_cast<float>(style.outlineWidth);
            canvas->drawTextBlob(*blob, x, y, outline);
        }
        gfx::Paint fill;
        fill.antiAlias = true;
        fill.color = style.fillColour;
        canvas->drawTextBlob(*blob, x, y, fill);
    }
    return moved(b, offset);
}

// The atomic flag rules out the default copy operations, so both are written by hand, and a new
// field has to be added to each.
ZebTextLineSet::ZebTextLineSet(const ZebTextLineSet& other)
    : ready(other.ready.load()), opacity(other.opacity), width(other.width), lines(other.lines),
      alignment(other.alignment)
{
}

ZebTextLineSet& ZebTextLineSet::operator=(const ZebTextLineSet& other)
{
    ready.store(other.ready.load());
    opacity = other.opacity;
    width = other.width;
    lines = other.lines;
    alignment = other.alignment;
    return *this;
}

float ZebTextLineSet::append(const std::string& text, const ZebTextStyle& style)
{
    ZebTextLine& line = lines.emplace_back();
    // Each line starts where the last one ended: after widths of 30 and 20, the next begins at 50.
    line.shape(text, style, {width, 0});
    width += line.bounds.width();
    return width;
}

gfx::Matrix ZebTextLineSet::placementMatrix(const ZebTextLineSet& set, gfx::Point position, gfx::Size size, float scale)
{
    const gfx::Rect u = unionOfBounds(set.lines);
    const float left = u.left, w = u.width();
    float tx;
    // Here 1 means left and 0 falls to the centre, unlike in ZebTextLine::draw. For bounds from 0
    // to 50 at scale 2, placed at 10 in a width of 200, tx is 110 for right, 10 for left and 60
    // for centre.
    if (set.alignment == 2)
        tx = (position.x + size.width) - (left + w) * scale;
    else if (set.alignment == 1)
        tx = position.x - left * scale;
    else
        tx = position.x + size.width * 0.5f - (left + w * 0.5f) * scale;
    const float ty = position.y + size.height * 0.5f - (u.top + u.height() * 0.5f) * scale;
    return {scale, 0, tx, 0, scale, ty};
}

void ZebTextLineSet::draw(gfx::Canvas* canvas, gfx::Point position, gfx::Size size, float scale) const
{
    // With the acquire load, lines written before a releasing store of the flag are visible here
    // once it reads true.
    if (!ready.load(std::memory_order_acquire))
        return;
    const int count = canvas->save();
    canvas->concat(placementMatrix(*this, position, size, scale));
    // The layer fades the set as a whole, so the outlines do not show through the fills.
    if (opacity != 1.0f)
        canvas->saveLayerAlpha(opacity);
    for (const ZebTextLine& line : lines)
        line.draw(canvas, {}, {});
    // Undoes the layer, if there is one, together with the matrix.
    canvas->restoreToCount(count);
}

gfx::Rect ZebTextLineSet::placedBounds(gfx::Point position, gfx::Size size) const
{
    const gfx::Matrix m = placementMatrix(*this, position, size, 1.0f);
    // At scale 1 the matrix is a pure shift, so moving the bounds is enough.
    return moved(unionOfBounds(lines), {m.transX, m.transY});
}
} // namespace juce
