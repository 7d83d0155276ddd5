#pragma once

#include "ui/controls/ZebControl.h"
#include "ui/foundation/ZebRectExchange.h"

#include <memory>
#include <vector>

namespace juce
{
// The control of a parameter with a few values, each owning a rectangle: a press on a value's
// rectangle selects it, a drag across the rectangles selects the one under the pointer, a click
// on the selected value of a focused control, Return and the arrow keys move on to the next
// value; a highlight follows the selected rectangle. Message thread.
class ZebToggle : public ZebControl
{
public:
    // The switch style: two values drawn as a sliding knob.
    static constexpr std::int32_t switchStyle = 7;
    class ControlPainter;

    // What the toggle shares read-only with its painter.
    struct Layout
    {
        const ParameterSpec& spec;
        bool twoButton = false;             // one button per value (kind 7 in any style but the switch)
        std::vector<CanvasRect> valueRects; // control coordinates
    };

    // `valueRects` in canvas coordinates, one per value. An index above 23 fails with
    // std::out_of_range "array::at".
    ZebToggle(ZebAudioParameter& parameter, unsigned index, const std::vector<CanvasRect>& valueRects,
              ZebInputEnvironment environment = {});
    ZebToggle(ZebAudioParameter& parameter, const ParameterSpec& spec, const std::vector<CanvasRect>& valueRects,
              ZebInputEnvironment environment = {});

    // juce.
    void mouseMove(const MouseEvent& event) override;
    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    void resized() override;

    // Control.
    bool keyDown(const KeyRecord& key) override;
    bool keyUp(const KeyRecord& key) override;
    void updatePainterData() override;
    void arrowKey(const KeyRecord& key) override;

    // One normal step up, from the maximum round to the minimum.
    void advance();
    // Selects the value whose rectangle holds the point (control coordinates); none outside them.
    void selectAt(Point<float> position);

    const Layout& getLayout() const { return layout; }
    const ZebRect& getHighlight() const { return highlight; }

private:
    int valueAt(Point<float> position) const;
    // The rectangle of a value index; one beyond the list fails with std::out_of_range.
    const CanvasRect& rectOf(int valueIndex) const;
    int currentIndex() const;
    void arrowKeySpatially(const KeyRecord& key);

    const Layout layout;
    std::shared_ptr<ControlPainter> togglePainter;
    ZebRect highlight;
};
} // namespace juce
