/*
 * Shows one processor parameter on a slider beside a text field. A 60 Hz timer copies the
 * parameter's value into the slider, advances both controls by a frame and asks for a repaint only
 * when something changed; paint then composites the controls' scaffold nodes through Skia in
 * software.
 */
#include "tools/window/ZebStandInEditor.h"

#include "platform/gfx/Canvas.h"
#include "product/ParameterSpec.h"
#include "product/WindowRects.h"
#include "ui/foundation/ZebScaffoldNodes.h"
#include "ui/foundation/ZebSkiaDrawing.h"
#include "ui/foundation/ZebSoftwareCompositor.h"

namespace
{
constexpr unsigned amountIndex = 1;
constexpr int thumbSize = 40;

juce::Rectangle<int> canvasBounds(const CanvasRect& r)
{
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}
} // namespace

ZebStandInEditor::ZebStandInEditor(juce::ZebAudioProcessor& processor)
    : AudioProcessorEditor(processor), amountParameter(*processor.getParameterArray()[amountIndex]),
      amount(amountParameter, amountIndex, 0, thumbSize)
{
    setWantsKeyboardFocus(true);
    addAndMakeVisible(amount);
    amount.setBounds(canvasBounds(parameterSpecs[amountIndex].bounds));
    amount.refreshEnabledState();
    addAndMakeVisible(field);
    field.setBounds(canvasBounds(standInFieldBounds));
    field.relayout();
    setSize(static_cast<int>(stripBounds.x + stripBounds.width), static_cast<int>(advancedPaneBounds.height));
    // One tick by hand gives the slider the parameter's value before the timer first fires.
    timerCallback();
    startTimerHz(60);
}

ZebStandInEditor::~ZebStandInEditor()
{
    // No tick may reach the controls once their destruction begins.
    stopTimer();
}

void ZebStandInEditor::timerCallback()
{
    bool changed = amount.setDisplayedValue(amountParameter.getNormalisedValue());
    // updateFrame stands left of || so that it runs even when changed is already true; the other
    // way round, a new value would skip the frame.
    changed = amount.updateFrame(false) || changed;
    changed = field.updateFrame(false) || changed;
    if (changed)
        repaint();
}

void ZebStandInEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff24262b));
    std::vector<juce::ZebSkiaComponent::Scaffold::Node> roots;
    juce::collectScaffoldNodes(roots, *this);
    drawSkiaIntoGraphics(
        g,
        [&roots](gfx::Canvas* canvas) {
            ZebSoftwareCompositor road(*canvas, 1.0f, 1.0f);
            juce::ZebSkiaComponent::Scaffold::compositeRoots(roots, road);
        },
        getLocalBounds().toFloat());
}
