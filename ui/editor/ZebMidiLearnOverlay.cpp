/*
 * Draws the blurred frame that marks MIDI learn. The overlay follows its parent's size and stores
 * its own in a geometry object shared with the painter, which reads it when it draws.
 */
#include "ui/editor/ZebMidiLearnOverlay.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/MaskFilter.h"
#include "platform/gfx/Paint.h"

namespace juce
{
namespace
{
constexpr float glowStroke = 4.0f;
constexpr float glowRadius = 10.0f;
constexpr gfx::Color glowColour = gfx::ColorSetARGB(255, 255, 20, 147);
} // namespace

ZebAudioProcessorEditor::MidiLearnOverlay::MidiLearnOverlay()
{
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
    setPainter(std::make_shared<Painter>(geometry));
}

void ZebAudioProcessorEditor::MidiLearnOverlay::resized()
{
    geometry->width.store(static_cast<float>(getWidth()));
    geometry->height.store(static_cast<float>(getHeight()));
    // Marked after both stores, so the drawing it asks for finds the new size.
    scaffold->markDirty();
}

void ZebAudioProcessorEditor::MidiLearnOverlay::parentSizeChanged()
{
    if (const Component* parent = getParentComponent())
        setBounds(parent->getLocalBounds());
}

void ZebAudioProcessorEditor::MidiLearnOverlay::Painter::paint(gfx::Canvas* canvas)
{
    gfx::Paint stroke;
    stroke.style = gfx::PaintStyle::Stroke;
    stroke.antiAlias = true;
    stroke.strokeWidth = glowStroke;
    stroke.color = glowColour;
    stroke.maskFilter = gfx::MaskFilter::Blur(gfx::RadiusToSigma(glowRadius));
    // The frame runs along the bounds themselves, so only the inner 2 of the stroke's 4 units lie
    // inside them, with the blur fading inwards.
    canvas->drawRect(gfx::Rect::MakeXYWH(0.0f, 0.0f, geometry->width.load(), geometry->height.load()), stroke);
}
} // namespace juce
