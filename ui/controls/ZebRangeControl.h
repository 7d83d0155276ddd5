#pragma once

#include "signals/ZebSignals.h"
#include "ui/controls/ZebFocusRing.h"
#include "ui/controls/ZebKeyHandler.h"
#include "ui/controls/ZebRangePainterData.h"
#include "ui/controls/ZebSlider.h"
#include "ui/foundation/ZebComponent.h"

#include <atomic>
#include <memory>

namespace juce
{
// Two parameters that form a lower and an upper bound, shown as one control: a lower slider
// above the midline of the value rectangle and an upper slider below it, a bar between their
// thumbs, one focus ring around the bar, arrow keys that move both values together and a focus
// order of its own from the pair to its sliders. The values stay independent. Message thread.
class ZebRangeControl : public ZebComponent, public ZebFocusRing, public ZebSignals::Trackable, public ZebKeyHandler
{
public:
    class Painter;

    // Tab from the focused pair goes to its upper slider, Shift+Tab to its lower slider.
    class ZebKeyboardFocusTraverser : public ComponentTraverser
    {
    public:
        ZebKeyboardFocusTraverser(ZebSlider* lower, ZebSlider* upper) : lower(lower), upper(upper) {}
        Component* getDefaultComponent(Component* parent) override;
        Component* getNextComponent(Component* current) override;
        Component* getPreviousComponent(Component* current) override;
        std::vector<Component*> getAllComponents(Component* parent) override;

    private:
        ZebSlider* lower;
        ZebSlider* upper;
    };

    // Indices above 23 fail with std::out_of_range "array::at".
    ZebRangeControl(ZebAudioParameter& lowerParameter, unsigned lowerIndex, ZebAudioParameter& upperParameter,
                    unsigned upperIndex, const ZebInputEnvironment& environment = {});
    ZebRangeControl(ZebAudioParameter& lowerParameter, const ParameterSpec& lowerSpec,
                    ZebAudioParameter& upperParameter, const ParameterSpec& upperSpec,
                    const ZebInputEnvironment& environment = {});
    ~ZebRangeControl() override;

    // juce.
    void mouseDown(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    std::unique_ptr<ComponentTraverser> createKeyboardFocusTraverser() override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    void resized() override;

    // Drawn component: forced when asked or while the pair holds the keyboard focus.
    bool updateFrame(bool force) override;

    // Key handler.
    bool keyDown(const KeyRecord& key) override;
    bool keyUp(const KeyRecord& key) override;

    ZebSlider& getLower() const { return *lower; }
    ZebSlider& getUpper() const { return *upper; }
    // The drawing data of the last update that had a reason to draw.
    const ZebRangePainterData& getPainterData() const { return painterData; }
    const std::shared_ptr<Painter>& getRangePainter() const { return painter; }

private:
    void applyClickPolicy();
    void updateOpacity();
    void markDirty();
    bool holdsFocus() const;
    void moveFocus(bool forwards);

    std::shared_ptr<ZebSlider> lower;
    std::shared_ptr<ZebSlider> upper;
    std::shared_ptr<Painter> painter;
    std::atomic<bool> pressed{false};
    std::atomic<bool> dirty{false};
    ZebRangePainterData painterData;
};
} // namespace juce
