#pragma once

#include "dsp/KRNChecked.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Paragraph.h"
#include "platform/gfx/ParagraphBuilder.h"
#include "ui/foundation/ZebTextStyle.h"

#include <memory>
#include <string>

namespace juce
{
// One paragraph of styled runs, laid out at a width and painted aligned inside a rectangle.
// Laying out again at the same width costs nothing, so painters may lay out on every frame.
// Used by one thread at a time.
class ZebParagraph
{
public:
    // Starts afresh with no text, centred; with ellipsis a line too long ends in "…".
    void reset(bool ellipsis);
    // Appends a run; its alignment becomes the paragraph's. Nothing before the first reset.
    void addText(const std::string& text, const ZebTextStyle& style);
    // Lays the text out at the width; nothing without text or when laid out at exactly that width.
    void layout(float width);
    // Paints inside area, aligned 0 to the left or top, 2 to the right or bottom, otherwise centred
    // (horizontally by the layout width, not the text's), moved by the offsets. Nothing when not
    // laid out since the last reset; throws std::runtime_error "KRNChecked: value not valid" when
    // text was added after the last layout.
    void paint(gfx::Canvas* canvas, int horizontalAlignment, int verticalAlignment, const gfx::Rect& area) const;

    std::unique_ptr<gfx::Paragraph> paragraph;
    std::unique_ptr<gfx::ParagraphBuilder> builder;
    // The width of the last layout; invalid until laid out and after a reset or new text.
    KRNChecked<float> width;
    int alignment = 1;
    bool isEmpty = true;
    float offsetX = 0, offsetY = 0;
};
} // namespace juce
