/*
 * Turns presses, drags, keys and typed text into values for a slider, and keeps its thumb, value
 * text and focus ring in step with the displayed value. mouseDown pairs a pointer position with
 * the value it stands for, and mouseDrag measures from that pair; fine drags move the pair on with
 * the steps they take. updatePainterData then works in a fixed order: the text is rebuilt first
 * because a text thumb is sized from its bounds, and the ring comes last because it copies the
 * thumb. Text shows for a drag or for typed entry, and a change to either flag has to be published
 * to the painter.
 */
#include "ui/controls/ZebSlider.h"

#include "ui/controls/ZebSliderPainter.h"
#include "ui/controls/ZebTextLine.h"
#include "product/ParameterMapping.h"
#include "ui/controls/ZebHitAreas.h"
#include "ui/controls/ZebModifiers.h"
#include "ui/controls/ZebValueStepping.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// The unit kind of ratios, which no parameter of this product has.
constexpr std::int32_t ratioUnitKind = 10;

ZebControl::Options sliderOptions(const ParameterSpec& spec)
{
    ZebControl::Options options;
    // Hertz alone is not enough for numberOrNote: a hertz parameter on another scale falls through
    // to plain number entry.
    if (spec.unitKind == ParameterUnitKind::hertz && spec.scale == ParameterScale::logarithmic)
        options.entryKind = ZebControl::EntryKind::numberOrNote;
    else if (static_cast<std::int32_t>(spec.unitKind) == ratioUnitKind)
        options.entryKind = ZebControl::EntryKind::ratio;
    else
        options.entryKind = ZebControl::EntryKind::number;
    options.gesturePerPress = true;
    options.ignoreKeyRepeats = spec.tapFactor != 0.0f;
    return options;
}

bool holdsShiftOrCommand(ModifierKeys modifiers)
{
    return (keyboardModifiers(modifiers) & (ZebModifier::shift | ZebModifier::command)) != 0;
}
} // namespace

ZebSlider::ZebSlider(ZebAudioParameter& parameterToEdit, unsigned index, std::int32_t rangeRole, int thumbSize,
                     ZebInputEnvironment environment)
    : ZebSlider(parameterToEdit, parameterSpecs.at(index), rangeRole, thumbSize, std::move(environment))
{
}

// The painter is given a reference to geometry, so geometry has to stay declared before
// sliderPainter in the class; members are initialised in declaration order.
ZebSlider::ZebSlider(ZebAudioParameter& parameterToEdit, const ParameterSpec& sliderSpec, std::int32_t rangeRole,
                     int thumbSize, ZebInputEnvironment environment)
    : ZebControl(parameterToEdit, sliderSpec, sliderOptions(sliderSpec), tapOptionsFor(sliderSpec),
                 std::move(environment)),
      geometry(getSpec(), rangeRole, static_cast<float>(thumbSize)),
      sliderPainter(std::make_shared<ControlPainter>(*this, geometry, getDisplayedValue())), thumb{0.0f, 0.0f,
                                                                                                   geometry.thumbSize,
                                                                                                   geometry.thumbHeight}
{
    installPainter(sliderPainter);
    sliderPainter->thumb.store(thumb);
    ZebFocusRing::Data& ring = *focusRingData;
    if (geometry.isInRangePair())
        ring.outset = 2.5f;
    if (getSpec().controlStyle == flatMarker)
        ring.outset = 1.0f;
    else if (getSpec().controlStyle == textThumb)
        ring.outset = 2.0f;
    // Comes last because updating the painter data needs the installed painter, and the thumb's
    // target depends on the ring outset set above.
    updateFrame(true);
}

Point<float> ZebSlider::thumbCentreOnAxis() const
{
    // A rotation about the thumb's own centre or a shift across the axis leaves this coordinate
    // alone, so it is compared with the pointer without applying the thumb transform.
    if (getSpec().horizontal)
        return {thumb.x + thumb.width / 2.0f, 0.0f};
    return {0.0f, thumb.y + thumb.height / 2.0f};
}

Point<float> ZebSlider::thumbCentreInParent() const
{
    // Leaving the tilt flag off drops only the lean of a range pair. A horizontal thumb is still
    // rotated, but the box around a rotated rectangle keeps the same centre.
    const AffineTransform transform = thumbTransform(geometry, false, thumb.x, thumb.width, thumb.height,
                                                     static_cast<float>(getHeight()));
    const Rectangle<float> box = Rectangle<float>(thumb.x, thumb.y, thumb.width, thumb.height).transformedBy(transform);
    return box.getCentre() + getPosition().toFloat();
}

float ZebSlider::axisCoordinate(Point<float> position) const
{
    return getSpec().horizontal ? position.x : position.y;
}

void ZebSlider::anchorAt(Point<float> position)
{
    // Fractions are cut off: a press at 12.7 anchors at 12, and later distances are measured from
    // there.
    dragAnchor = std::pair{static_cast<int>(position.x), static_cast<int>(position.y)};
}

void ZebSlider::showTextForDrag()
{
    textShownForDrag = true;
    publishShowText();
    jumpThumb();
}

void ZebSlider::hideTextForDrag()
{
    textShownForDrag = false;
    publishShowText();
    jumpThumb();
}

void ZebSlider::publishShowText()
{
    sliderPainter->showText.store(isShowingText());
}

void ZebSlider::jumpThumb()
{
    // The flag is off only around start and is then put back, so later value changes ease, or not,
    // as they did before.
    SketchTransition& animation = getPainter().animations.at(valueAnimation);
    const bool eases = animation.animateFromStart;
    animation.animateFromStart = false;
    animation.start();
    animation.animateFromStart = eases;
}

void ZebSlider::mouseDown(const MouseEvent& event)
{
    if (takePressBeforeDrag(event))
        return;
    if (getSpec().controlStyle == textThumb && holdsShiftOrCommand(event.mods))
        showTextForDrag();

    const Point<float> position = event.position;
    // A press on the thumb, or one that reached a range pair's slider through another component,
    // only sets the anchor; the value stays until the pointer moves.
    if (hitValueArea(position) || (event.originalComponent != this && geometry.rangeRole != Geometry::none))
    {
        anchorAt(position);
        return;
    }
    // Command held alone skips the click zones. Command together with another keyboard modifier
    // still lets them act.
    if (keyboardModifiers(event.mods) != ZebModifier::command && jumpToClickZone(axisCoordinate(position)))
    {
        anchorAt(position);
        return;
    }
    // Off the thumb: the thumb jumps under the pointer, and a drag goes on from there.
    const Point<float> centre = thumbCentreOnAxis();
    if (position != centre)
    {
        const Point<float> distance = position - centre;
        // The jump is computed as a drag from the thumb's centre, and its result becomes the value
        // at the new anchor, so the following drag does not count the jump again. With the centre
        // at x 40, a press at x 65 passes a horizontal distance of 25.
        valueAtAnchor = valueFromDrag(granularityForModifiers(event.mods), valueAtAnchor.value(), distance.x,
                                      distance.y);
        anchorAt(position);
    }
    else
    {
        anchorAt(centre);
    }
}

bool ZebSlider::jumpToClickZone(float axis)
{
    const auto& zones = getSpec().scaleLabels;
    // Both ends are exclusive, so a press exactly on a border shared by two zones hits neither.
    // Where zones overlap, the first in the list wins.
    const auto zone = std::find_if(zones.begin(), zones.end(),
                                   [axis](const ParameterScaleLabel& z) { return z.start < axis && axis < z.end; });
    if (zone == zones.end())
        return false;
    const unsigned index = getParameterIndex();
    setFromDisplayValue(true, zone->value);
    // The anchor takes the value after fine quantising, not the zone's raw value, so a drag that
    // follows starts from the fine grid.
    valueAtAnchor = normalisedValueFromPlain(index, quantiseDisplayValue(index, StepGranularity::fine, zone->value));
    return true;
}

void ZebSlider::mouseDrag(const MouseEvent& event)
{
    if (updateDragAnchor(event.mods, event.mouseWasDraggedSinceMouseDown(), thumbCentreOnAxis()))
        return;
    // Covers a modifier pressed after the drag began. Testing isShowingText first keeps further
    // drag events from restarting the thumb's jump.
    if (getSpec().controlStyle == textThumb && !isShowingText() && holdsShiftOrCommand(event.mods))
        showTextForDrag();

    const StepGranularity granularity = granularityForModifiers(event.mods);
    if (granularity == StepGranularity::fine)
    {
        dragFine(event);
        return;
    }
    // Neither the anchor nor its value moves here, so each event passes the whole distance since
    // the anchor rather than since the previous event. Both have to be set by now, because value()
    // throws on an empty optional.
    const auto [anchorX, anchorY] = dragAnchor.value();
    valueFromDrag(granularity, valueAtAnchor.value(), event.position.x - static_cast<float>(anchorX),
                  event.position.y - static_cast<float>(anchorY));
}

// Whole fine steps, one per twice the distance a step covers in a normal drag (at least one
// pixel); a smaller move keeps the anchor, so moves add up until they make a step.
void ZebSlider::dragFine(const MouseEvent& event)
{
    const auto [anchorX, anchorY] = dragAnchor.value();
    const bool horizontal = getSpec().horizontal;
    // Positive means rightwards or upwards; y grows downwards, hence the swapped operands for a
    // vertical slider.
    const float distance = horizontal ? event.position.x - static_cast<float>(anchorX)
                                      : static_cast<float>(anchorY) - event.position.y;
    if (distance == 0.0f)
        return;

    const unsigned index = getParameterIndex();
    const float start = valueAtAnchor.value();
    const float startDisplay = normalisedToDisplay(index, start);
    const StepRatio step = stepDisplayValue(index, distance > 0.0f, startDisplay);
    const float stepSize = static_cast<float>(step.numerator) / static_cast<float>(step.denominator);
    const float stepped = startDisplay + (distance > 0.0f ? stepSize : -stepSize);
    const float length = horizontal ? geometry.valueRect.width : geometry.valueRect.height;
    // Measured around the current value, because on a non-linear scale the same display step
    // covers a different distance at each place.
    const float pixelsPerStep = std::abs(normalisedValueFromPlain(index, stepped) - start) * length;

    // If a step covers 1 pixel, the divisor is 2: a 6-pixel move gives 3 steps, while 0.8 pixels
    // gives 0.4 and so none. The lower limit of 1 also prevents a division by zero when the step
    // covers no distance.
    const std::int32_t steps = roundHalfAwayFromZero(distance / std::max(2.0f * pixelsPerStep, 1.0f));
    if (steps == 0)
        return;
    const float target = startDisplay + static_cast<float>(steps) * stepSize;
    // The anchor also stays when quantising leads back to the starting value, so the move keeps
    // adding up.
    if (quantiseDisplayValue(index, StepGranularity::fine, target) == startDisplay)
        return;
    setFromDisplayValue(true, target);
    valueAtAnchor = normalisedValueFromPlain(index, quantiseDisplayValue(index, StepGranularity::fine, target));
    // Value and anchor move together. The new anchor is the pointer itself, so distance left over
    // from rounding to whole steps is not carried on.
    anchorAt(event.position);
}

void ZebSlider::mouseUp(const MouseEvent& event)
{
    // While this slider has the focus the text stays after the release, and focusLost hides it
    // later.
    if (keyEntryMode == KeyEntryMode::doubleClick && getSpec().controlStyle == textThumb &&
        inputEnvironment().focusedComponent() != this)
        hideTextForDrag();
    ZebControl::mouseUp(event);
}

bool ZebSlider::hitTest(int x, int y)
{
    if (!geometry.isInRangePair())
        return ZebControl::hitTest(x, y);
    if (isExcludedFromHits(hitExclusions, static_cast<float>(x), static_cast<float>(y)))
        return false;
    bool clicksOnThis = false;
    bool clicksOnChildren = false;
    getInterceptsMouseClicks(clicksOnThis, clicksOnChildren);
    if (!clicksOnThis)
        return ZebControl::hitTest(x, y);

    // The lower role compares with the midline directly, the upper one first subtracts its own y.
    // With a value rectangle at y 0, 40 high, and a gap of 11, the lower slider takes y from 0 to
    // below 14.5; an upper slider placed at y 20 starts at its own y 5.5.
    const CanvasRect& v = geometry.valueRect;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    const float midline = v.y + v.height / 2.0f;
    if (px < 0.0f || px >= static_cast<float>(getWidth()))
        return false;
    if (geometry.rangeRole == Geometry::lower)
        return py >= 0.0f && py < midline - geometry.gap / 2.0f;
    return midline + geometry.gap / 2.0f - static_cast<float>(getY()) <= py && py < static_cast<float>(getHeight());
}

bool ZebSlider::hitValueArea(Point<float> position)
{
    return isOnThumb(geometry, thumb, static_cast<float>(getHeight()), position, 1.0f);
}

void ZebSlider::focusLost(FocusChangeType cause)
{
    if (textShownForDrag)
        hideTextForDrag();
    ZebControl::focusLost(cause);
}

void ZebSlider::arrowKey(const KeyRecord& key)
{
    // Shown before the key is handled; focusLost takes the text away again.
    if (getSpec().controlStyle == textThumb && inputEnvironment().focusedComponent() == this)
        showTextForDrag();
    ZebControl::arrowKey(key);
}

void ZebSlider::entryTextChanged(String text)
{
    if (getSpec().controlStyle != textThumb)
        return;
    // No jump is needed here: updatePainterData moves a text thumb whenever refreshValueText
    // reports a rebuild, which it does on each call during typing.
    textShownForEntry = text.isNotEmpty();
    publishShowText();
}

void ZebSlider::updatePainterData()
{
    // The frame after the run ended lands the thumb on its target.
    sliderPainter->sliderHeight.store(static_cast<float>(getHeight()));
    const bool textRebuilt = refreshValueText();
    SketchTransition& animation = getPainter().animations.at(valueAnimation);
    if (animation.running.load() || animation.finished.load() || (textRebuilt && getSpec().controlStyle == textThumb))
        moveThumb(animation);
    updateFocusRing();
}

// Towards the thumb of the displayed value, eased while the value animation runs: quicker
// under the pointer than after a change from elsewhere.
bool ZebSlider::refreshValueText()
{
    const Painter::Data& data = getPainter().dataMover.staging;
    const TextSource source{getDisplayedValue(), data.language, data.theme, data.modalDimmed,
                            getEntryText().isNotEmpty()};
    // TextSource records that text is being typed, not the text itself, so equal sources prove
    // nothing during an entry. When the entry ends, typed turns false and the difference forces
    // one more rebuild, which brings the value's text back.
    if (source == textSource && !source.typed)
        return false;
    textSource = source;
    const auto [left, width] = updateValueText();
    float top = 0.0f;
    float bottom = 0.0f;
    // Both limits start at 0, so the bounds include y 0 even if no line touches it: a single line
    // from 2 to 14 gives top 0 and height 14.
    for (const ZebTextLine& line : getPainter().dataMover.staging.text->sets[0].lines)
    {
        top = std::min(top, line.bounds.top);
        bottom = std::max(bottom, line.bounds.bottom);
    }
    textBounds = {left, top, width, bottom - top};

    if (getSpec().controlStyle == textThumb)
    {
        // The tooltip names the parameter and its value with the unit.
        const float plain = normalisedToDisplay(getParameterIndex(), getDisplayedValue());
        setStoredTooltip(String::fromUTF8(getSpec().displayName) + ": " +
                         parameter.getTextWithUnit(data.language, plain));
    }
    return true;
}

void ZebSlider::moveThumb(SketchTransition& animation)
{
    const ParameterSpec& spec = getSpec();
    float width = geometry.thumbSize;
    float height = geometry.thumbHeight;
    if (spec.controlStyle == textThumb && isShowingText())
    {
        // With a text 30 wide and 11 high and a corner radius of 8, the thumb becomes 40 wide and
        // 19 high, since 11 + 6 stays below the minimum of 19.
        width = textBounds.width + std::max(spec.cornerRadius + 2.0f, 6.0f);
        height = std::max(textBounds.height + 6.0f, 19.0f);
    }
    const ZebRect target = thumbTarget(geometry, getDisplayedValue(), width, height, static_cast<float>(getWidth()),
                                       focusRingData->outset);
    animation.setDuration(pressed && moved ? 50.0f : 100.0f);

    const float w = animation.follow(thumb.width, width);
    const float h = animation.follow(thumb.height, height);
    // Centres are eased instead of corners, so a change of size grows the thumb evenly about its
    // middle. Across the value axis the centre takes its target at once.
    float cx = target.x + width / 2.0f;
    float cy = target.y + height / 2.0f;
    if (spec.horizontal)
        cx = animation.follow(thumb.x + thumb.width / 2.0f, cx);
    else
        cy = animation.follow(thumb.y + thumb.height / 2.0f, cy);
    thumb = {cx - w / 2.0f, cy - h / 2.0f, w, h};
    sliderPainter->thumb.store(thumb);
    // Emitted after both the member and the painter's copy are updated, so a listener calling
    // getThumb reads the new rectangle.
    thumbChanged.emit();
}

void ZebSlider::updateFocusRing()
{
    const ParameterSpec& spec = getSpec();
    // Held until the function returns, so others taking the same lock do not see a half-written
    // ring.
    const std::scoped_lock ringWrite(ZebFocusRing::recordLock());
    ZebFocusRing::Data& ring = *focusRingData;
    // Uses the tilt, as the drawing does, so the ring leans with a range pair's thumb.
    const AffineTransform t = thumbTransform(geometry, true, thumb.x, thumb.width, thumb.height,
                                             static_cast<float>(getHeight()));
    ring.transform = {t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12};
    if (spec.controlStyle == flatMarker)
        ring.shape = ZebFocusRing::twoHorizontalLines;
    const bool raised = ring.shape != ZebFocusRing::roundedRectangle && ring.shape != ZebFocusRing::bracketOpenLeft;
    ring.x = thumb.x;
    ring.y = raised ? thumb.y - 1.0f : thumb.y;
    ring.width = thumb.width;
    ring.height = thumb.height;
    ring.cornerRadius = spec.cornerRadius;
    const ColourRGB& accent = getPainter().dataMover.staging.theme == 1 ? spec.darkColour : spec.lightColour;
    // The flat marker's ring disappears while a modal state dims the control.
    const float alpha = spec.controlStyle == flatMarker && getPainter().dataMover.staging.modalDimmed ? 0.0f : 1.0f;
    ring.colour = {accent.red, accent.green, accent.blue, alpha};
    ring.ownRectangle = true;
}
} // namespace juce
