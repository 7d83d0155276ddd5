#pragma once

#include "ui/controls/SketchTransition.h"
#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebSliderGeometry.h"

#include <cstdint>
#include <memory>

namespace juce
{
// The parameter control with a movable thumb: the thumb's place per orientation, range role and
// style, presses on and off the thumb, click zones that jump to fixed values, drags in the three
// granularities and the hit areas. A slider of a range pair (role lower or upper) takes the part
// of the pair above or below the band around its midline. Message thread.
class ZebSlider : public ZebControl
{
public:
    using Geometry = ZebSliderGeometry;
    class ControlPainter;

    // An index above 23 fails with std::out_of_range "array::at".
    ZebSlider(ZebAudioParameter& parameter, unsigned index, std::int32_t rangeRole, int thumbSize,
              ZebInputEnvironment environment = {});
    ZebSlider(ZebAudioParameter& parameter, const ParameterSpec& spec, std::int32_t rangeRole, int thumbSize,
              ZebInputEnvironment environment = {});

    // juce.
    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void focusLost(FocusChangeType cause) override;

    // Control.
    void updatePainterData() override;
    void arrowKey(const KeyRecord& key) override;
    void entryTextChanged(String text) override;
    bool hitValueArea(Point<float> position) override;

    // The centre of the thumb (untilted) in the parent's coordinates.
    Point<float> thumbCentreInParent() const;
    const Geometry& getGeometry() const { return geometry; }
    const ZebRect& getThumb() const { return thumb; }
    const std::shared_ptr<ControlPainter>& getSliderPainter() const { return sliderPainter; }
    bool isShowingText() const { return textShownForDrag || textShownForEntry; }

    // Emitted after every thumb update.
    ZebSignals::Signal<void()> thumbChanged;

private:
    // The thumb's centre on the value axis, the other coordinate 0, in slider coordinates.
    Point<float> thumbCentreOnAxis() const;
    float axisCoordinate(Point<float> position) const;
    void anchorAt(Point<float> position);
    void showTextForDrag();
    void hideTextForDrag();
    // The thumb takes its new size at the next frame, without easing.
    void jumpThumb();
    void publishShowText();
    bool jumpToClickZone(float axis);
    void dragFine(const MouseEvent& event);
    void moveThumb(SketchTransition& animation);
    // Rebuilds the value text when what it shows changed or a value is being typed; true when it did.
    bool refreshValueText();
    void updateFocusRing();

    const Geometry geometry;
    std::shared_ptr<ControlPainter> sliderPainter;
    bool textShownForEntry = false;
    bool textShownForDrag = false;
    // Thumb space, before the thumb transform.
    ZebRect thumb;
    ZebRect textBounds;
    // What the value text was last built from.
    struct TextSource
    {
        float value = -1.0f;
        std::int32_t language = -1;
        std::int32_t theme = -1;
        bool dimmed = false;
        // Typed text was shown: the value's text comes back once the entry ends.
        bool typed = false;

        friend bool operator==(const TextSource&, const TextSource&) = default;
    } textSource;
};
} // namespace juce
