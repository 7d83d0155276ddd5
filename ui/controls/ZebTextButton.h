#pragma once

#include "platform/gfx/Geometry.h"
#include "signals/ZebSignals.h"
#include "ui/controls/SketchTransition.h"
#include "ui/controls/ZebTextLine.h"
#include "ui/controls/ZebTooltipClient.h"
#include "ui/foundation/KRNDataMover.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZebTextStyle.h"
#include "ui/foundation/ZevDrawingElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
// The window's general push, toggle and multi-state button: a fixed number of states, each with
// its own content; a click advances to the next state and is reported through the signals. Its
// painter draws a background shape, an outline, a hover overlay and the content, which a press
// flashes and a pulse fades. Message thread.
class ZebTextButton : public ZebComponent, public ZebTooltipClient, public ZebSignals::Trackable
{
public:
    class Painter;

    // The content of one state, shared with the painter; it draws the first part present.
    struct ButtonData
    {
        std::unique_ptr<ZebTextLineSet> text;
        std::unique_ptr<ZevDrawingList> icon;
        std::unique_ptr<ZebParagraph> paragraph;
    };

    // The background shapes.
    enum Shape : int
    {
        circle = 0,
        roundedRectangle = 1,
        rectangle = 3,
        checkBox = 2,
    };

    // The palette ids the button draws with; 0 to 5 are overridden at construction.
    enum ColourId : int
    {
        backgroundOffColourId = 0,
        outlineOffColourId = 1,
        backgroundOnColourId = 2,
        outlineOnColourId = 3,
        hoverBackgroundColourId = 4,
        hoverOutlineColourId = 5,
        checkBoxFrameColourId = 0x1000205,
        focusedCheckBoxFrameColourId = 0x1000206,
        checkBoxTickColourId = 0x1006502,
    };

    // The painter's animations.
    enum Animation : std::size_t
    {
        pressFlash = 0,
        pulse = 1,
    };

    // At least one state.
    ZebTextButton(unsigned id, unsigned stateCount);
    ~ZebTextButton() override;

    // A ready line set of one line of the text in the style.
    static std::unique_ptr<ZebTextLineSet> makeTextLineSet(const std::string& text, const ZebTextStyle& style);
    // The text as the content of one state (an index beyond the states is ignored), or of all.
    void setTextAt(unsigned index, const std::string& text, const ZebTextStyle& style, bool flash);
    void setText(const std::string& text, const ZebTextStyle& style, bool flash);

    // The content of a state; the painter gets it when the state is the selected one.
    void setButtonData(unsigned index, std::shared_ptr<ButtonData> data, bool flash);
    // Selects a state (an index beyond the states is ignored) without a click signal.
    void setSelectedIndex(unsigned index, bool flash);
    void setFirstStatePassive();
    unsigned getSelectedIndex() const { return static_cast<unsigned>(selected); }
    unsigned getStateCount() const { return stateCount; }
    const std::shared_ptr<ButtonData>& getButtonData(unsigned index) const { return contents.at(index); }

    // juce.
    void mouseEnter(const MouseEvent& event) override;
    void mouseExit(const MouseEvent& event) override;
    void mouseDown(const MouseEvent& event) override;
    bool keyPressed(const KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    void resized() override;
    void popupMenuDismissed() override;
    bool updateFrame(bool force) override;

    // (selected state after the click, button id).
    ZebSignals::Signal<void(unsigned, unsigned)> clicked;
    // (button id) for a click with Alt alone, and with Ctrl alone.
    ZebSignals::Signal<void(unsigned)> altClicked;
    ZebSignals::Signal<void(unsigned)> commandClicked;
    // (button id) when a pulse run ended.
    ZebSignals::Signal<void(unsigned)> pulseFinished;

    const unsigned id;
    const unsigned stateCount;
    const std::shared_ptr<Painter> painter;

    std::atomic<bool> needsRepaint{false};
    bool tooltipEnabled = true;
    // States in which the button takes no clicks.
    std::vector<int> passiveStates;
    bool cycleOnClick = true;
    bool pointingHandCursor = false;
    // The content opacity of each state.
    std::vector<float> stateOpacity;

private:
    // The click of step five: the next state (when cycling), then the signal.
    void click();
    void applyPassiveRule();
    void hoverEnded();
    void pulseEnded();

    int selected = 0;
    std::vector<std::shared_ptr<ButtonData>> contents;
};

// Draws a text button on the OpenGL thread.
class ZebTextButton::Painter : public ZebSkiaComponent::PainterBase
{
public:
    struct Data
    {
        float stateOpacity = 0;
        float pulseOpacity = 0;
        bool outline = false;
        bool shadow = false;
        bool on = false;
        int shape = 0;
        bool hover = false;
        // Content scale added at the peak of the press flash.
        float flashAmplitude = 0;
        gfx::Point contentOffset;
    };

    explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : animations(2), scaffold(scaffold) {}

    void paint(gfx::Canvas* canvas) override;

    // By Animation: the press flash (125 ms) and the pulse (500 ms).
    std::vector<SketchTransition> animations;
    KRNDataMover<Data> data;
    // The painter's side of the colour mix between the off and on colours.
    float lastMix = 0;
    std::atomic<std::shared_ptr<ButtonData>> content;

private:
    // The state's content, through a layer for its opacity and shadow.
    void paintContent(gfx::Canvas* canvas, const Data& data, const ButtonData& shown, float w, float h, float scale);

    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};
} // namespace juce
