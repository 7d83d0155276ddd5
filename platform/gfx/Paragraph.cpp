/*
 * Lays out and paints built paragraph content. layout turns the content into lines_, which the
 * height, longest line and paint read; before the first layout they give 0 or draw nothing.
 */
#include "platform/gfx/Paragraph.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/text/ParagraphContent.h"
#include "platform/gfx/text/ParagraphLines.h"

namespace gfx
{
Paragraph::Paragraph(std::unique_ptr<detail::ParagraphContent> content) : content_(std::move(content)) {}

// Defined here because the header only declares the types that the unique_ptr members delete.
Paragraph::~Paragraph() = default;

void Paragraph::layout(float width)
{
    // The flag is needed besides the width, which starts at 0 and would make a first layout at 0
    // look done.
    if (laidOut_ && width == width_)
        return;
    lines_ = detail::layoutLines(*content_, width);
    width_ = width;
    laidOut_ = true;
}

void Paragraph::updateTextAlign(TextAlign align)
{
    content_->style.textAlign = align;
    // Without this, layout at the same width would return early and keep the old alignment.
    laidOut_ = false;
}

float Paragraph::getHeight() const
{
    return lines_ ? lines_->height : 0.0f;
}

float Paragraph::getLongestLine() const
{
    return lines_ ? lines_->longestLine : 0.0f;
}

float Paragraph::getMaxWidth() const
{
    return width_;
}

void Paragraph::paint(Canvas* canvas, float x, float y) const
{
    if (!lines_ || !canvas)
        return;
    Paint paint;
    paint.antiAlias = true;
    for (const detail::Line& line : lines_->lines)
        for (const detail::LineSegment& seg : line.segments)
        {
            paint.color = seg.color;
            canvas->drawTextBlob(*seg.blob, x + line.offsetX + seg.x, y + line.baseline, paint);
        }
}
} // namespace gfx
