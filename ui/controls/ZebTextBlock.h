#pragma once

#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebSkiaComponent.h"
#include "ui/foundation/ZebTextStyle.h"

#include <atomic>
#include <memory>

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
