#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Typeface.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Canvas;

namespace detail
{
struct ParagraphContent;
struct ParagraphLines;
} // namespace detail

enum class TextAlign
{
    Left,
    Center,
    Right
};

enum class TextDirection
{
    Rtl,
    Ltr
};

// An OpenType feature over a whole style run.
struct OpenTypeFeature
{
    FourByteTag tag = 0;
    std::uint32_t value = 1;

    friend bool operator==(const OpenTypeFeature&, const OpenTypeFeature&) = default;
};

// How a run of a paragraph's text looks. The family is looked up in the paragraph's font
// collection; variation coordinates apply to the typeface found there.
struct TextStyle
{
    std::string fontFamily;
    float fontSize = 14;
    Color color = 0xFFFFFFFFu;
    std::vector<OpenTypeFeature> fontFeatures;
    std::vector<VariationCoordinate> variations;
};

// An ellipsis (UTF-8) cuts the last line that fits the line limit, and with no line limit the
// paragraph's first line, where more text follows or the line is too wide.
struct ParagraphStyle
{
    TextAlign textAlign = TextAlign::Left;
    std::string ellipsis;
    std::size_t maxLines = std::numeric_limits<std::size_t>::max();
};

struct TextBox
{
    Rect rect;
    TextDirection direction = TextDirection::Ltr;
};

enum class Affinity
{
    Upstream,  // the position belongs to the character before it
    Downstream // to the character after it
};

struct PositionWithAffinity
{
    int position = 0;
    Affinity affinity = Affinity::Downstream;
};

struct TextRange
{
    std::size_t start = 0, end = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Styled text shaped once when built and broken into lines at each new width. Positions and
// ranges of the queries count UTF-16 code units of the text. One thread uses a paragraph at a
// time.
class Paragraph
{
public:
    explicit Paragraph(std::unique_ptr<detail::ParagraphContent> content);
    ~Paragraph();
    Paragraph(const Paragraph&) = delete;
    Paragraph& operator=(const Paragraph&) = delete;

    // Breaks the text into lines no wider than width, where the text allows; does nothing when
    // already laid out at exactly that width.
    void layout(float width);
    // Aligns the lines anew inside the layout width; the next layout lays them out again, at
    // any width.
    void updateTextAlign(TextAlign align);
    // The sum of the lines' heights.
    float getHeight() const;
    // The widest line without the spaces that hang at its end.
    float getLongestLine() const;
    // The width of the last layout.
    float getMaxWidth() const;
    // Paints the lines, the top-left corner of the layout box at (x, y).
    void paint(Canvas* canvas, float x, float y) const;

    // Tight boxes (each run's font ascent to descent) around the glyphs of the range, line by
    // line, in visual order; neighbouring glyphs of one run share a box.
    std::vector<TextBox> getRectsForRange(std::size_t start, std::size_t end) const;
    // The text position nearest to a point: the line at dy (the first or last line beyond the
    // text), then the side of the character at dx that the point is on.
    PositionWithAffinity getGlyphPositionAtCoordinate(float dx, float dy) const;
    // The word, run of spaces or single other character at the offset.
    TextRange getWordBoundary(std::size_t offset) const;

private:
    std::unique_ptr<detail::ParagraphContent> content_;
    std::unique_ptr<detail::ParagraphLines> lines_;
    float width_ = 0;
    bool laidOut_ = false;
};
} // namespace gfx
