#pragma once

#include "ui/controls/ZebControl.h"

#include <memory>

namespace juce
{
// The control of a continuous parameter shown as a small value box: a drag along the box's axis
// covers the whole range over at least 124 pixels, a drag with Ctrl moves whole fine steps, and
// the value shows as the box's fill level with a marker and a knob. Message thread.
class ZebNumberControl : public ZebControl
{
public:
    class ControlPainter;

    ZebNumberControl(ZebAudioParameter& parameter, unsigned index, ZebInputEnvironment environment = {});

    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void midiLearnChanged() override;
    void updatePainterData() override;
    // Divides by the drag length whatever the value area, and ignores an inverted flag.
    float valueFromDrag(StepGranularity granularity, float start, float dx, float dy) override;

    // The drag that covers the whole range, in pixels.
    float getDragLength() const { return dragLength; }
    Rectangle<float> getValueArea() const { return valueArea; }

    // The radius of the marker's knob at a normalised value: 4 at the ends, 2 in the middle.
    static float knobRadius(float normalised);

private:
    // A Ctrl drag of d pixels along the axis: whole fine steps, about one per 3 pixels.
    void fineDrag(int d, Point<float> position);

    const Rectangle<float> valueArea;
    const float dragLength;
    const std::shared_ptr<ControlPainter> controlPainter;
};
} // namespace juce
