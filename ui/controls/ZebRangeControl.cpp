/*
 * Couples two sliders that each keep their own parameter. Slider signals and mouse presses only
 * set the dirty flag; updateFrame consumes it, updates both sliders and, when there is a reason to
 * redraw, derives the bar from the thumb centres, publishes it to the painter and gives the focus
 * ring a matching rectangle. Arrow keys go to both sliders, while Tab and the backquote move the
 * focus from the pair to one of them.
 */
#include "ui/controls/ZebRangeControl.h"

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebRangePainter.h"
#include "ui/controls/ZebSliderPainter.h"
#include "ui/controls/ZebModifiers.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// Null counts as unable to take the focus, so the traverser can pass its pointers unchecked.
bool takesFocus(const Component* component)
{
    return component != nullptr && component->getWantsKeyboardFocus() && component->isEnabled();
}

bool isArrow(int code)
{
    return code == KeyPress::upKey || code == KeyPress::downKey || code == KeyPress::leftKey ||
           code == KeyPress::rightKey;
}

// Packs the bytes as ARGB with full alpha: red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
std::uint32_t opaqueArgb(const ColourRGB& colour)
{
    const ColourBytes bytes = colourBytes(colour);
    return 0xFF000000u | (std::uint32_t{bytes.red} << 16) | (std::uint32_t{bytes.green} << 8) | bytes.blue;
}
} // namespace

Component* ZebRangeControl::ZebKeyboardFocusTraverser::getDefaultComponent(Component*)
{
    return takesFocus(lower) ? lower : nullptr;
}

Component* ZebRangeControl::ZebKeyboardFocusTraverser::getNextComponent(Component*)
{
    return takesFocus(upper) ? upper : nullptr;
}

Component* ZebRangeControl::ZebKeyboardFocusTraverser::getPreviousComponent(Component*)
{
    return takesFocus(lower) ? lower : nullptr;
}

// Only the single steps are special to the pair; the full list is that of the standard traverser.
std::vector<Component*> ZebRangeControl::ZebKeyboardFocusTraverser::getAllComponents(Component* parent)
{
    return KeyboardFocusTraverser().getAllComponents(parent);
}

ZebRangeControl::ZebRangeControl(ZebAudioParameter& lowerParameter, unsigned lowerIndex,
                                 ZebAudioParameter& upperParameter, unsigned upperIndex,
                                 const ZebInputEnvironment& environment)
    : ZebRangeControl(lowerParameter, parameterSpecs.at(lowerIndex), upperParameter, parameterSpecs.at(upperIndex),
                      environment)
{
}

ZebRangeControl::ZebRangeControl(ZebAudioParameter& lowerParameter, const ParameterSpec& lowerSpec,
                                 ZebAudioParameter& upperParameter, const ParameterSpec& upperSpec,
                                 const ZebInputEnvironment& environment)
    : ZebFocusRing(lowerSpec.index), ZebKeyHandler(environment),
      lower(std::make_shared<ZebSlider>(lowerParameter, lowerSpec, ZebSlider::Geometry::lower, lowerSpec.thumbWidth,
                                        environment)),
      upper(std::make_shared<ZebSlider>(upperParameter, upperSpec, ZebSlider::Geometry::upper, upperSpec.thumbWidth,
                                        environment))
{
    focusRingData->outset = 2.5f;
    addKeyListener(this);
    // The lower parameter alone decides this for both sliders' keys.
    setIgnoreRepeats(lowerSpec.tapFactor != 0.0f);
    addAndMakeVisible(*lower);
    addAndMakeVisible(*upper);
    for (ZebSlider* slider : {lower.get(), upper.get()})
    {
        slider->thumbChanged.connect(&ZebRangeControl::markDirty, this);
        slider->enablementSignal.connect(&ZebRangeControl::applyClickPolicy, this);
    }
    applyClickPolicy();
    setWantsKeyboardFocus(true);
    painter = std::make_shared<Painter>(lower->getSliderPainter());
    setPainter(painter);
    // Forced, so that the bar is computed even if neither slider reports a change; until then the
    // painter holds only its zeroed first record.
    updateFrame(true);
}

ZebRangeControl::~ZebRangeControl()
{
    removeKeyListener(this);
}

void ZebRangeControl::markDirty()
{
    dirty.store(true);
}

// A disabled value disables the whole pair: neither the band nor the sliders take clicks.
void ZebRangeControl::applyClickPolicy()
{
    const bool enabled = lower->isEnabled() && upper->isEnabled();
    setInterceptsMouseClicks(enabled, enabled);
}

bool ZebRangeControl::holdsFocus() const
{
    return inputEnvironment().focusedComponent() == this;
}

// Splits the pair at the value rectangle's midline, cut to a whole pixel. With y 10 and height 25
// the midline is 22.5, so a pair 60 high gives the lower slider rows 0 to 21 and the upper one a
// height of 38 from row 22. The max calls avoid negative heights when the pair is smaller than
// that.
void ZebRangeControl::resized()
{
    const CanvasRect& v = lower->getGeometry().valueRect;
    const int midline = static_cast<int>(v.height / 2.0f + v.y);
    lower->setBounds(0, 0, getWidth(), std::max(0, midline));
    upper->setBounds(0, midline, getWidth(), std::max(0, getHeight() - midline));
}

bool ZebRangeControl::updateFrame(bool force)
{
    force = force || holdsFocus();
    // The flag is cleared before the sliders update, so a thumb change signalled during their
    // update stays marked for the next frame.
    const bool wasDirty = dirty.exchange(false);
    // Both results go into locals first; joining the calls with || would skip the upper slider's
    // update whenever the lower one changed.
    const bool lowerChanged = lower->updateFrame(force);
    const bool upperChanged = upper->updateFrame(force);
    const bool redraw = lowerChanged || upperChanged || wasDirty || force;
    updateOpacity();
    if (!redraw)
        return false;

    const ZebSlider::Geometry& geometry = lower->getGeometry();
    const float midline = geometry.valueRect.y + geometry.valueRect.height / 2.0f;
    const float halfGap = geometry.gap / 2.0f;
    const Point<float> lowerCentre = lower->thumbCentreInParent();
    const Point<float> upperCentre = upper->thumbCentreInParent();
    const ParameterSpec& spec = lower->getSpec();
    const ColourRGB& accent = lower->getPainter().dataMover.staging.theme == 1 ? spec.darkColour : spec.lightColour;
    // A value rectangle with y 10, height 24 and a gap of 4 has its midline at 22 and a bar from
    // 20 to 24. The left edge is always the lower thumb and the right edge the upper one, so left
    // exceeds right when the values cross.
    painterData = {{lowerCentre.x, lowerCentre.y},
                   {upperCentre.x, upperCentre.y},
                   {lowerCentre.x, midline - halfGap, upperCentre.x, midline + halfGap},
                   opaqueArgb(accent)};
    painter->dataMover.staging = painterData;
    painter->dataMover.publish();
    scaffold->markDirty();

    const std::scoped_lock ringWrite(ZebFocusRing::recordLock());
    ZebFocusRing::Data& ring = *focusRingData;
    // The ring gets a rectangle only when the bar has a positive width; otherwise the flag is
    // cleared and the old fields stay unread here.
    ring.ownRectangle = upperCentre.x > lowerCentre.x;
    if (ring.ownRectangle)
    {
        // Shapes other than these two sit one pixel higher at the same height: a bar top of 20
        // puts the ring at 19.
        const bool raised = ring.shape != ZebFocusRing::roundedRectangle && ring.shape != ZebFocusRing::bracketOpenLeft;
        ring.x = lowerCentre.x;
        ring.y = midline - halfGap - (raised ? 1.0f : 0.0f);
        ring.width = upperCentre.x - lowerCentre.x;
        ring.height = geometry.gap;
        ring.cornerRadius = 0.0f;
        ring.colour = {accent.red, accent.green, accent.blue, 1.0f};
    }
    return true;
}

// The pair fades with its lower slider's inactive fade.
void ZebRangeControl::updateOpacity()
{
    const float fade = lower->getPainter().dataMover.staging.inactiveAmount;
    // Rounding to steps of 1/255 lets tiny fade changes end in the same alpha, which skips
    // setAlpha. A full fade of 1 gives 102 / 255, an alpha of 0.4.
    const float alpha = static_cast<float>(std::clamp(std::lround((1.0f - 0.6f * fade) * 255.0f), 0L, 255L)) / 255.0f;
    if (alpha != getAlpha())
        setAlpha(alpha);
}

bool ZebRangeControl::keyDown(const KeyRecord& key)
{
    const int code = key.key.getKeyCode();
    if (code == KeyPress::escapeKey)
    {
        moveFocusToEditor(*this, inputEnvironment());
        return true;
    }
    if (isArrow(code))
    {
        // The key counts as handled whatever the two sliders do with it, so it goes no further.
        lower->arrowKey(key);
        upper->arrowKey(key);
        return true;
    }
    if (code == KeyPress::tabKey)
    {
        // Only Shift alone goes backwards, to the lower slider; the backquote below does the same
        // without a modifier.
        moveFocus(keyboardModifiers(key.key.getModifiers()) != ZebModifier::shift);
        return true;
    }
    if (key.key.getTextCharacter() == '`')
    {
        moveFocus(false);
        return true;
    }
    return false;
}

bool ZebRangeControl::keyUp(const KeyRecord& key)
{
    // Both sliders must see the release even if the first one takes it, since both received the
    // press.
    const bool lowerTook = lower->keyUp(key);
    const bool upperTook = upper->keyUp(key);
    return lowerTook || upperTook;
}

void ZebRangeControl::moveFocus(bool forwards)
{
    // The traverser has to be created while the pair still holds the focus, as only then does it
    // know the sliders. A null target, such as a disabled slider, leaves the focus where it is.
    const std::unique_ptr<ComponentTraverser> traverser = createKeyboardFocusTraverser();
    Component* target = forwards ? traverser->getNextComponent(this) : traverser->getPreviousComponent(this);
    if (target != nullptr)
        inputEnvironment().grabFocus(*target);
}

std::unique_ptr<ComponentTraverser> ZebRangeControl::createKeyboardFocusTraverser()
{
    if (holdsFocus())
        return std::make_unique<ZebKeyboardFocusTraverser>(lower.get(), upper.get());
    return Component::createKeyboardFocusTraverser();
}

void ZebRangeControl::focusGained(FocusChangeType cause)
{
    // Focus given directly is passed on to the editor at once; focus that arrives another way,
    // such as by Tab, stays on the pair.
    if (cause == focusChangedDirectly)
        moveFocusToEditor(*this, inputEnvironment());
}

void ZebRangeControl::focusLost(FocusChangeType)
{
    releaseAllKeys();
    // Losing the focus also ends the forced updates, so one more redraw is requested here.
    markDirty();
}

void ZebRangeControl::mouseDown(const MouseEvent& event)
{
    if (event.mods.isPopupMenu())
    {
        passMouseDownToParent(*this, event);
        return;
    }
    // Only a real change of the pressed state asks for a redraw. A popup press never sets it, so
    // its release marks nothing.
    if (!pressed.exchange(true))
        markDirty();
}

void ZebRangeControl::mouseUp(const MouseEvent&)
{
    if (pressed.exchange(false))
        markDirty();
}
} // namespace juce
