/*
 * Keeps a button's selected state and contents, and turns mouse and keyboard input into state
 * changes and signals. What the painter needs is staged and published as one block of data, while
 * the selected content travels separately through an atomic pointer. Changes raise needsRepaint;
 * updateFrame collects that flag and the state of the two animations, computes the pulse fade and
 * marks the scaffold dirty. A click runs through setSelectedIndex first, so listeners of the
 * signal already see the new state.
 */
#include "ui/controls/ZebTextButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// The press flash grows the content of a button of area A by 5 / sqrt(A) at its peak.
constexpr float flashScale = 5.0f;
constexpr float flashMilliseconds = 125.0f;
constexpr float pulseMilliseconds = 500.0f;
// Over a pulse the content fades to this opacity at mid-run and back.
constexpr float pulseFloor = 0.35f;

// Chosen by state count at construction. A single state has index 0, which counts as off, so its
// on colours are not reached.
struct PaletteOverride
{
    int id;
    std::uint32_t single;   // a button of one state
    std::uint32_t multiple; // a button of two or more states
};

// clang-format off
constexpr PaletteOverride paletteOverrides[] = {
    {ZebTextButton::backgroundOffColourId,   0x00000000, 0x00000000},
    {ZebTextButton::outlineOffColourId,      0x00000000, 0x00000000},
    {ZebTextButton::backgroundOnColourId,    0x00000000, 0x66000000},
    {ZebTextButton::outlineOnColourId,       0x00000000, 0x40000000},
    {ZebTextButton::hoverBackgroundColourId, 0x1a000000, 0x1a000000},
    {ZebTextButton::hoverOutlineColourId,    0x00000000, 0x00000000},
};
// clang-format on
} // namespace

// At least one state is forced, since index 0 is read below and click takes a remainder by
// stateCount. The two vectors are sized from stateCount, which must therefore stay declared before
// them.
ZebTextButton::ZebTextButton(unsigned buttonId, unsigned requestedStates)
    : id(buttonId), stateCount(std::max(1u, requestedStates)), painter(std::make_shared<Painter>(scaffold)),
      stateOpacity(stateCount, 1.0f), contents(stateCount)
{
    // A click does not focus the button; mouseDown decides where the keyboard focus goes.
    setMouseClickGrabsKeyboardFocus(false);
    for (const PaletteOverride& entry : paletteOverrides)
        scaffold->setColour(entry.id, stateCount >= 2 ? entry.multiple : entry.single);

    setPainter(painter);
    painter->data.staging.stateOpacity = stateOpacity[0];
    // The field starts at 0 and is multiplied into the content's opacity, so without this the
    // content would stay invisible until a pulse ran.
    painter->data.staging.pulseOpacity = 1.0f;
    painter->data.publish();

    SketchTransition& flash = painter->animations[pressFlash];
    flash.setDuration(flashMilliseconds);
    flash.start();
    // A pulse may be asked for before the first frame.
    SketchTransition& pulsing = painter->animations[pulse];
    pulsing.setDuration(pulseMilliseconds);
    pulsing.firstDraw = false;
    pulsing.finishedSignal.connect(&ZebTextButton::pulseEnded, this);
    needsRepaint = true;
}

ZebTextButton::~ZebTextButton() = default;

std::unique_ptr<ZebTextLineSet> ZebTextButton::makeTextLineSet(const std::string& text, const ZebTextStyle& style)
{
    auto set = std::make_unique<ZebTextLineSet>();
    set->lines.reserve(1);
    set->append(text, style);
    // Raised last, once the line has been added.
    set->ready.exchange(true);
    return set;
}

void ZebTextButton::setTextAt(unsigned index, const std::string& text, const ZebTextStyle& style, bool flash)
{
    if (index >= stateCount)
        return;
    auto data = std::make_shared<ButtonData>();
    data->text = makeTextLineSet(text, style);
    setButtonData(index, std::move(data), flash);
}

// The states share one data object here. The fill only stores it; the call after it passes it to
// the painter and handles the flash and repaint.
void ZebTextButton::setText(const std::string& text, const ZebTextStyle& style, bool flash)
{
    auto data = std::make_shared<ButtonData>();
    data->text = makeTextLineSet(text, style);
    std::fill(contents.begin(), contents.end(), data);
    setButtonData(static_cast<unsigned>(selected), std::move(data), flash);
}

void ZebTextButton::setButtonData(unsigned index, std::shared_ptr<ButtonData> data, bool flash)
{
    if (index >= stateCount)
        return;
    contents[index] = std::move(data);
    // Content for another state just waits in the vector until setSelectedIndex hands it over. The
    // flash below runs whichever state was changed.
    if (static_cast<int>(index) == selected)
        painter->content.store(contents[index]);
    if (flash)
        painter->animations[pressFlash].start();
    needsRepaint = true;
}

void ZebTextButton::setSelectedIndex(unsigned index, bool flash)
{
    if (index >= stateCount)
        return;
    // This comes before the unchanged-state return, so a button that has one state or does not
    // cycle still flashes when clicked.
    if (flash)
        painter->animations[pressFlash].start();
    if (static_cast<int>(index) == selected)
        return;
    selected = static_cast<int>(index);
    painter->content.store(contents[index]);
    // State 0 is off and the others are on, so a three-state button keeps its on colours when it
    // goes from 1 to 2.
    painter->data.staging.on = index != 0;
    painter->data.staging.stateOpacity = stateOpacity[index];
    painter->data.publish();
    applyPassiveRule();
    needsRepaint = true;
}

void ZebTextButton::setFirstStatePassive()
{
    if (std::find(passiveStates.begin(), passiveStates.end(), 0) == passiveStates.end())
        passiveStates.push_back(0);
    // State 0 may be the selected one, in which case the button must stop taking clicks at once.
    applyPassiveRule();
    needsRepaint = true;
}

// Must run again whenever the selection or the passive list changes, as clicks are switched off or
// back on from the two together.
void ZebTextButton::applyPassiveRule()
{
    const bool passive = std::find(passiveStates.begin(), passiveStates.end(), selected) != passiveStates.end();
    setInterceptsMouseClicks(!passive, !passive);
}

void ZebTextButton::mouseEnter(const MouseEvent&)
{
    painter->data.staging.hover = true;
    painter->data.publish();
    if (pointingHandCursor)
        setMouseCursor(MouseCursor::PointingHandCursor);
    tooltipHovered = true;
    if (tooltipEnabled && !isTooltipOffered())
        offerTooltip(true);
    needsRepaint = true;
}

void ZebTextButton::mouseExit(const MouseEvent&)
{
    hoverEnded();
}

void ZebTextButton::popupMenuDismissed()
{
    hoverEnded();
}

// Undoes what mouseEnter set up. A dismissed popup menu takes this path too, so the hover look
// goes without waiting for a mouse exit.
void ZebTextButton::hoverEnded()
{
    offerTooltip(false);
    tooltipHovered = false;
    painter->data.staging.hover = false;
    painter->data.publish();
    setMouseCursor(MouseCursor::NormalCursor);
    needsRepaint = true;
}

void ZebTextButton::mouseDown(const MouseEvent& event)
{
    // A button that cannot take the focus itself moves it to the editor window, or, if the window
    // cannot take it either, makes the focused component give it up. Without an editor above the
    // button the focus stays where it is.
    if (!getWantsKeyboardFocus() || !isEnabled())
    {
        if (auto* window = findParentComponentOfClass<AudioProcessorEditor>())
        {
            if (window->getWantsKeyboardFocus() && window->isEnabled())
                window->grabKeyboardFocus();
            else if (Component* focused = getCurrentlyFocusedComponent())
                focused->giveAwayKeyboardFocus();
        }
    }
    tooltipHovered = false;
    offerTooltip(false);

    if (event.mods.isPopupMenu())
    {
        passMouseDownToParent(*this, event);
        return;
    }
    // The comparison is exact: Ctrl with Shift matches neither case and counts as an ordinary
    // click.
    const int keys = event.mods.withoutMouseButtons().getRawFlags();
    if (keys == ModifierKeys::ctrlModifier)
        commandClicked.emit(id);
    else if (keys == ModifierKeys::altModifier)
        altClicked.emit(id);
    else
        click();
}

void ZebTextButton::click()
{
    // With three states, state 2 leads to (2 + 1) % 3 = 0. Without cycling the state stays and the
    // signal is still sent.
    const int next = cycleOnClick ? (selected + 1) % static_cast<int>(stateCount) : selected;
    setSelectedIndex(static_cast<unsigned>(next), true);
    clicked.emit(static_cast<unsigned>(selected), id);
}

// Returning false leaves the key to be handled elsewhere, as for Return on a disabled button. Tab
// moves the focus forwards, Shift+Tab and the backtick move it backwards.
bool ZebTextButton::keyPressed(const KeyPress& key)
{
    if (key.getKeyCode() == KeyPress::returnKey)
    {
        if (!isEnabled())
            return false;
        click();
        return true;
    }
    if (key.getKeyCode() == KeyPress::tabKey)
    {
        moveKeyboardFocusToSibling(!key.getModifiers().isShiftDown());
        return true;
    }
    if (key.getTextCharacter() == '`')
    {
        moveKeyboardFocusToSibling(false);
        return true;
    }
    return false;
}

void ZebTextButton::focusGained(FocusChangeType)
{
    needsRepaint = true;
}

void ZebTextButton::focusLost(FocusChangeType)
{
    needsRepaint = true;
}

void ZebTextButton::resized()
{
    // A 100 × 25 button has the root 50 and an amplitude of 0.1, so its content peaks at 1.1 times
    // its size; larger buttons swell by a smaller share.
    painter->data.staging.flashAmplitude = flashScale /
                                           std::sqrt(static_cast<float>(getWidth()) * static_cast<float>(getHeight()));
    painter->data.publish();
}

bool ZebTextButton::updateFrame(bool force)
{
    // The exchange comes first so that a forced frame clears the flag as well. A request made
    // after it is kept for the next frame.
    bool repaint = needsRepaint.exchange(false) || force;
    // A run that ended at the last paint asks for one more frame: that paint still swelled or
    // faded the content a step short of its end, and this frame draws it at rest.
    for (const SketchTransition& animation : painter->animations)
        repaint = repaint || animation.running.load() || animation.finished.load();

    const SketchTransition& pulsing = painter->animations[pulse];
    if (pulsing.running.load() || pulsing.finished.load())
    {
        // The squared cosine gives 1 at both ends and 0 at mid-run: progress 0 yields opacity 1,
        // 0.25 yields 0.675, 0.5 yields 0.35, and 1 is back at 1.
        const float wave = std::cos(juce::MathConstants<float>::pi * pulsing.progress.load());
        painter->data.staging.pulseOpacity = pulseFloor + (1.0f - pulseFloor) * wave * wave;
        painter->data.publish();
    }
    // Comes after the flags and progress are read above, so the repaint decision rests on their
    // state before this update.
    for (SketchTransition& animation : painter->animations)
        animation.frameUpdate();

    if (repaint)
        scaffold->markDirty();
    return repaint;
}

void ZebTextButton::pulseEnded()
{
    pulseFinished.emit(id);
}
} // namespace juce
