/*
 * Collects styled runs in a builder and turns them into a laid-out paragraph that can be painted
 * repeatedly. The order is reset, addText for each run, layout, then paint. The checked width ties
 * the steps together: layout sets it, and reset and addText clear it, which forces the next layout
 * to build again.
 */
#include "ui/foundation/ZebParagraph.h"

#include "product/TypefaceFamilyNames.h"
#include "ui/foundation/ZebParagraphFonts.h"

namespace juce
{
namespace
{
gfx::TextAlign textAlignOf(int alignment)
{
    // Codes other than 1 and 2 mean left here, whereas alignedStart centres for codes other than 0
    // and 2.
    return alignment == 1 ? gfx::TextAlign::Center : alignment == 2 ? gfx::TextAlign::Right : gfx::TextAlign::Left;
}

// Where an extent of size starts inside [start, end) for an alignment code.
float alignedStart(int alignment, float start, float end, float size)
{
    if (alignment == 0)
        return start;
    if (alignment == 2)
        return end - size;
    // An extent of 40 in 0 to 100 starts at 50 - 20 = 30.
    return start + (end - start) / 2 - size / 2;
}
} // namespace

void ZebParagraph::reset(bool ellipsis)
{
    width = {};
    alignment = 1;
    isEmpty = true;
    gfx::ParagraphStyle style;
    if (ellipsis)
        style.ellipsis = "\u2026";
    builder = gfx::ParagraphBuilder::make(style, getParagraphFontCollection());
    // Dropping the old paragraph makes paint do nothing until the next layout.
    paragraph.reset();
}

void ZebParagraph::addText(const std::string& text, const ZebTextStyle& style)
{
    if (!builder)
        return;
    gfx::TextStyle run;
    run.fontFamily = typefaceFamilyName(style.fontId);
    run.fontSize = style.size;
    run.color = style.fillColour;
    // Tabular figures, so that changing numbers keep their width.
    run.fontFeatures = {{gfx::SetFourByteTag('t', 'n', 'u', 'm'), 1}};
    alignment = style.alignment;
    builder->pushStyle(run);
    builder->addText(text);
    builder->pop();
    width.invalidate();
    isEmpty = false;
}

void ZebParagraph::layout(float newWidth)
{
    // isEmpty also guards the builder: before the first reset there is none, and addText then
    // returns without clearing the flag.
    if (isEmpty || (width.isValid() && width.value() == newWidth))
        return;
    width = newWidth;
    paragraph = builder->Build();
    paragraph->updateTextAlign(textAlignOf(alignment));
    paragraph->layout(newWidth);
}

void ZebParagraph::paint(gfx::Canvas* canvas, int horizontalAlignment, int verticalAlignment,
                         const gfx::Rect& area) const
{
    if (!paragraph || isEmpty)
        return;
    const float x = alignedStart(horizontalAlignment, area.left, area.right, width.value());
    const float y = alignedStart(verticalAlignment, area.top, area.bottom, paragraph->getHeight());
    paragraph->paint(canvas, x + offsetX, y + offsetY);
}
} // namespace juce
