#pragma once

#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebSkiaComponent.h"
#include "ui/foundation/ZebTextStyle.h"

#include <atomic>
#include <memory>
#include <string>

namespace juce
{
// A static block of laid-out paragraph text (help texts, form messages). The owner makes and fills
// the paragraph, lays it out at the block's width, sizes the block to it, hands it to the painter
// and marks the scaffold dirty; the paragraph is not changed after the hand-over.
class ZebTextBlock : public ZebComponent
{
public:
    class Painter;

    ZebTextBlock();
    ~ZebTextBlock() override;

    // Adds a run of the text in a copy of the block's style as it is now to the paragraph being
    // prepared, after its earlier runs; starts the paragraph (centred, no ellipsis) when there is
    // none or it holds no text. Laying it out is the caller's.
    void appendText(const std::string& text);

    const std::shared_ptr<Painter> painter;
    // The paragraph the owner is preparing; empty after the hand-over.
    std::shared_ptr<ZebParagraph> paragraph;
    // The look of the block's text: font id 1 at 14, white, left aligned.
    ZebTextStyle style;
};

class ZebTextBlock::Painter : public ZebSkiaComponent::PainterBase
{
public:
    // Replaces the painted paragraph; the argument is left empty. The replaced one is released
    // when the last paint using it ends.
    void setParagraph(std::shared_ptr<ZebParagraph>&& newParagraph);

    // The paragraph at (0, 0), when there is one and it is laid out.
    void paint(gfx::Canvas* canvas) override;

private:
    std::atomic<std::shared_ptr<ZebParagraph>> paragraph;
};
} // namespace juce
