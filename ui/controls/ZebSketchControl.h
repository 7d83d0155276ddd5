#pragma once

#include "ui/controls/ZebControl.h"
#include "ui/foundation/ZebRectExchange.h"

#include <cstdint>
#include <memory>

namespace juce
{
// A control over a region of a visualisation: the sketch places the region, the control takes the
// pointer only inside it and hands every mouse event on to the sketch host (which lets the sketch
// change the parameter), and provides around that what every control provides: the keyboard focus
// with its ring on the region, keys, typed entry, the value text and a tooltip. Message thread,
// except setControlArea, which the sketch may call from its own thread.
class ZebSketchControl : public ZebControl
{
public:
    class ControlPainter;

    // The sketch host is not owned and outlives the control.
    ZebSketchControl(ZebAudioParameter& parameter, unsigned index, Component& sketchHost,
                     ZebInputEnvironment environment = {});

    // The region, in the control's coordinates, with rounded corners of the radius.
    void setControlArea(Point<float> position, Point<float> size, float cornerRadius);
    ZebRect getControlArea() const;

    bool hitTest(int x, int y) override;
    void mouseMove(const MouseEvent& event) override;
    void mouseEnter(const MouseEvent& event) override;
    void mouseExit(const MouseEvent& event) override;
    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    void focusGained(FocusChangeType cause) override;
    void updatePainterData() override;

    // The tooltip adds the value text to the name.
    std::uint8_t showValueInTooltip = 0;
    // The hit test fails while the region is hidden.
    std::uint8_t hitNeedsVisible = 1;

private:
    const std::shared_ptr<ControlPainter> controlPainter;
    Component& sketchHost;
};
} // namespace juce
