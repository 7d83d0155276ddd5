/*
 * Collects styled text runs into a paragraph for the owner to lay out, and paints whichever
 * paragraph was last handed to the painter.
 */
#include "ui/controls/ZebTextBlock.h"

#include <utility>

namespace juce
{
ZebTextBlock::ZebTextBlock() : painter(std::make_shared<Painter>()), style(1, 0xffffffff, 0, 0xff111111, 0, 14)
{
    setPainter(painter);
}

ZebTextBlock::~ZebTextBlock() = default;

void ZebTextBlock::appendText(const std::string& text)
{
    if (!paragraph)
        paragraph = std::make_shared<ZebParagraph>();
    if (paragraph->isEmpty)
        paragraph->reset(false);
    paragraph->addText(text, style);
}

void ZebTextBlock::Painter::setParagraph(std::shared_ptr<ZebParagraph>&& newParagraph)
{
    paragraph.store(std::exchange(newParagraph, nullptr));
}

void ZebTextBlock::Painter::paint(gfx::Canvas* canvas)
{
    // Holding this one loaded pointer keeps the paragraph alive through the paint even if
    // setParagraph replaces it meanwhile.
    const std::shared_ptr<ZebParagraph> shown = paragraph.load();
    if (shown && shown->paragraph && shown->width.isValid())
        shown->paragraph->paint(canvas, 0, 0);
}
} // namespace juce
