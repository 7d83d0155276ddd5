#pragma once

#include "ui/editor/ZebAudioProcessorEditor.h"

#include <atomic>
#include <memory>

namespace juce
{
// The sign that MIDI learn is on: a soft pink glow along the window's edges, over everything,
// taking no clicks.
class ZebAudioProcessorEditor::MidiLearnOverlay : public ZebComponent
{
public:
    class Painter;

    // The size the painter frames; written on the message thread, read on the OpenGL thread.
    struct Geometry
    {
        std::atomic<float> width{0.0f};
        std::atomic<float> height{0.0f};
    };

    MidiLearnOverlay();

    void resized() override;
    // The overlay covers its parent (the content), whatever size that takes.
    void parentSizeChanged() override;

    const std::shared_ptr<Geometry> geometry = std::make_shared<Geometry>();
};

class ZebAudioProcessorEditor::MidiLearnOverlay::Painter : public ZebSkiaComponent::PainterBase
{
public:
    explicit Painter(std::shared_ptr<const Geometry> geometry) : geometry(std::move(geometry)) {}

    void paint(gfx::Canvas* canvas) override;

private:
    const std::shared_ptr<const Geometry> geometry;
};
} // namespace juce
