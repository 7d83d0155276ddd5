/*
 * Turns presses, drags and keys over a set of value rectangles into changes of one parameter, and
 * moves a highlight to the rectangle of the selected value. Pointer positions become value indices
 * by hit-testing the rectangles; keys step the value or look at where the neighbouring rectangles
 * lie. Changes go out through the base control, and updatePainterData reads the value back to
 * derive the highlight and the focus ring. The highlight reaches the painter through its exchange
 * and the ring is written under the ring's record lock, while the rectangles stay constant after
 * construction.
 */
#include "ui/controls/ZebToggle.h"

#include "ui/controls/ZebTogglePainter.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// A click on the selected value flips it only once the control has had the focus this long, so
// that the click that brings the focus selects nothing by itself.
constexpr std::int64_t focusSettleMilliseconds = 50;
constexpr float highlightSlideMilliseconds = 75.0f;
// The switch's highlight lies this far inside its value rectangle.
constexpr float switchInset = 2.25f;

ZebControl::Options toggleOptions()
{
    ZebControl::Options options;
    options.entryKind = ZebControl::EntryKind::integerIndex;
    options.gesturePerPress = true;
    options.ignoreKeyRepeats = true;
    return options;
}

// Sizes stay and positions become relative to the control: a rectangle at x 130 in a control whose
// bounds start at x 100 ends up at x 30.
std::vector<CanvasRect> toControlCoordinates(const std::vector<CanvasRect>& rects, const CanvasRect& bounds)
{
    std::vector<CanvasRect> moved;
    moved.reserve(rects.size());
    for (const CanvasRect& r : rects)
        moved.push_back({r.x - bounds.x, r.y - bounds.y, r.width, r.height});
    return moved;
}

// The left and top edges belong to the rectangle, the right and bottom edges do not, so two
// rectangles that share an edge never both hold a point. With x 10 and width 20, 10 is inside and
// 30 is outside; an empty rectangle holds nothing.
bool holds(const CanvasRect& r, Point<float> p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

bool isArrow(int code)
{
    return code == KeyPress::upKey || code == KeyPress::downKey || code == KeyPress::leftKey ||
           code == KeyPress::rightKey;
}

// +1 when `other` lies more than a pixel beyond `current` in the arrow's direction, -1 when more
// than a pixel against it, 0 otherwise.
int sideOf(const CanvasRect& other, const CanvasRect& current, int keyCode)
{
    const bool alongX = keyCode == KeyPress::leftKey || keyCode == KeyPress::rightKey;
    // Screen y grows downwards, so right and down count as positive. With the current centre at 30
    // and the other at 90, the right key gives 60 and thus 1, the left key -60 and thus -1.
    const float towards = keyCode == KeyPress::rightKey || keyCode == KeyPress::downKey ? 1.0f : -1.0f;
    const float otherCentre = alongX ? other.x + other.width / 2.0f : other.y + other.height / 2.0f;
    const float currentCentre = alongX ? current.x + current.width / 2.0f : current.y + current.height / 2.0f;
    const float ahead = (otherCentre - currentCentre) * towards;
    return ahead > 1.0f ? 1 : ahead < -1.0f ? -1 : 0;
}
} // namespace

ZebToggle::ZebToggle(ZebAudioParameter& parameterToEdit, unsigned index, const std::vector<CanvasRect>& valueRects,
                     ZebInputEnvironment environment)
    : ZebToggle(parameterToEdit, parameterSpecs.at(index), valueRects, std::move(environment))
{
}

// The order matters: layout reads getSpec() from the finished base, and the painter keeps the
// address of layout, so layout must stay declared before togglePainter.
ZebToggle::ZebToggle(ZebAudioParameter& parameterToEdit, const ParameterSpec& toggleSpec,
                     const std::vector<CanvasRect>& valueRects, ZebInputEnvironment environment)
    : ZebControl(parameterToEdit, toggleSpec, toggleOptions(), tapOptionsFor(toggleSpec), std::move(environment)),
      layout{getSpec(), getSpec().controlKind == ParameterControlKind::toggle && getSpec().controlStyle != switchStyle,
             toControlCoordinates(valueRects, getSpec().bounds)},
      togglePainter(std::make_shared<ControlPainter>(*this, layout, getDisplayedValue()))
{
    installPainter(togglePainter);
    getPainter().animations.at(valueAnimation).setDuration(highlightSlideMilliseconds);
    if (!layout.twoButton)
    {
        focusRingData->dashLengths = {3.0f, 2.0f};
        focusRingData->outset = 2.0f;
    }
    updateFrame(true);
}

// Where rectangles overlap, the lowest index wins; -1 means that the point lies in none.
int ZebToggle::valueAt(Point<float> position) const
{
    const auto& rects = layout.valueRects;
    const auto hit = std::find_if(rects.begin(), rects.end(), [&](const CanvasRect& r) { return holds(r, position); });
    return hit == rects.end() ? -1 : static_cast<int>(hit - rects.begin());
}

const CanvasRect& ZebToggle::rectOf(int valueIndex) const
{
    return layout.valueRects.at(static_cast<std::size_t>(valueIndex));
}

// Counts from the parameter's minimum, so display value 3 with minimum 1 is index 2. Rounding
// keeps a value such as 1.9999 at 2, where a plain cast would give 1. The result is not clamped to
// the rectangles.
int ZebToggle::currentIndex() const
{
    const float display = normalisedToDisplay(getParameterIndex(), getDisplayedValue());
    return static_cast<int>(std::lround(display - getSpec().minimum));
}

// The step is added in display units. With minimum 0, maximum 1 and a step of 1, 0 goes to 1, and
// 1 goes to 2, which exceeds the maximum and becomes 0.
void ZebToggle::advance()
{
    const unsigned index = getParameterIndex();
    const float display = normalisedToDisplay(index, getDisplayedValue());
    const StepRatio step = stepForGranularity(index, StepGranularity::normal, display);
    float next = display + static_cast<float>(step.numerator) / static_cast<float>(step.denominator);
    if (next > getSpec().maximum)
        next = getSpec().minimum;
    setFromDisplayValue(false, next);
}

void ZebToggle::selectAt(Point<float> position)
{
    const int value = valueAt(position);
    if (value >= 0)
        setFromDisplayValue(false, static_cast<float>(value));
}

void ZebToggle::mouseMove(const MouseEvent& event)
{
    const int value = valueAt(event.position);
    const auto& texts = getSpec().stateTexts;
    // Outside the rectangles, or for a value without a text, the tooltip stored last stays.
    if (value >= 0 && static_cast<std::size_t>(value) < texts.size())
        setStoredTooltip(String::fromUTF8(texts[static_cast<std::size_t>(value)].c_str()));
    ZebControl::mouseMove(event);
}

void ZebToggle::mouseDown(const MouseEvent& event)
{
    if (takePressBeforeDrag(event))
        return;
    // On the selected value the release decides.
    const int pressedValue = valueAt(event.position);
    if (pressedValue >= 0 && pressedValue == currentIndex())
        return;
    // A switch flips even when the press misses both rectangles; the other styles need a hit on a
    // value.
    if (getSpec().controlStyle == switchStyle)
        advance();
    else
        selectAt(event.position);
}

void ZebToggle::mouseDrag(const MouseEvent& event)
{
    if (updateDragAnchor(event.mods, event.mouseWasDraggedSinceMouseDown(), event.position))
        return;
    // A pointer outside the rectangles changes nothing, so the value crossed last stays selected.
    selectAt(event.position);
}

void ZebToggle::mouseUp(const MouseEvent& event)
{
    // Two-value controls flip on a click that hit a value and did not move, provided the value is
    // still the one in valueAtAnchor; a value that has changed since is not flipped again. The
    // focus must be more than 50 ms older than the press: 50 does not flip, 51 does.
    const bool flips = pressed && getSpec().steps == 2.0f && !moved && valueAtAnchor.isValid() &&
                       valueAtAnchor.value() == getDisplayedValue() &&
                       getMouseDownTime() - getFocusTime() > focusSettleMilliseconds &&
                       valueAt(event.mouseDownPosition) >= 0;
    if (flips)
        advance();
    ZebControl::mouseUp(event);
}

void ZebToggle::resized()
{
    updateFrame(true);
}

bool ZebToggle::keyDown(const KeyRecord& key)
{
    if (key.key.getKeyCode() != KeyPress::returnKey)
        return ZebControl::keyDown(key);
    // Stays open until keyUp sees Return, so the change falls between the gesture's begin and end.
    beginGesture(ZebAudioParameter::keyboardGesture);
    advance();
    return true;
}

bool ZebToggle::keyUp(const KeyRecord& key)
{
    const int code = key.key.getKeyCode();
    if (code == KeyPress::returnKey)
    {
        endGesture(ZebAudioParameter::keyboardGesture);
        return true;
    }
    if (!isArrow(code))
        return false;
    // A repeated arrow press opens no gesture, so the release checks that there is one to end. The
    // arrow counts as handled either way.
    if ((openGestureCount(ZebAudioParameter::keyboardGesture) > 0))
        endGesture(ZebAudioParameter::keyboardGesture);
    return true;
}

void ZebToggle::arrowKey(const KeyRecord& key)
{
    if (getSpec().controlKind == ParameterControlKind::toggleRow)
    {
        ZebControl::arrowKey(key);
        return;
    }
    if (getSpec().steps == 2.0f)
    {
        // A repeat joins the gesture of the first press; opening another would leave one open
        // after the single release. With two values the arrow's direction makes no difference.
        if (!key.repeat)
            beginGesture(ZebAudioParameter::keyboardGesture);
        advance();
        return;
    }
    arrowKeySpatially(key);
}

// With more than two values the arrows move towards the neighbouring value that lies in their
// direction on screen, whatever the order of the values.
void ZebToggle::arrowKeySpatially(const KeyRecord& key)
{
    const int code = key.key.getKeyCode();
    const int current = currentIndex();
    const int last = static_cast<int>(getSpec().steps) - 1;
    const CanvasRect& here = rectOf(current);
    // At either end the current rectangle stands in for the missing neighbour, and sideOf gives 0
    // for it. rectOf throws beyond the list, so the current value and its neighbours need
    // rectangles.
    const int p = sideOf(rectOf(current > 0 ? current - 1 : current), here, code);
    const int n = sideOf(rectOf(current < last ? current + 1 : current), here, code);
    if (!key.repeat)
        beginGesture(ZebAudioParameter::keyboardGesture);

    const ModifierKeys modifiers = key.key.getModifiers();
    // Three values from left to right, the middle one selected, right key: p is -1 and n is 1, so
    // the value goes up. Laid out in reverse, p is 1 and it goes down. On the last value p is -1
    // and n is 0, so nothing changes and there is no wrap.
    if (p != n)
    {
        if (p == 1)
            decrement(modifiers);
        else if (n == 1)
            increment(modifiers);
        return;
    }
    // Position decides nothing when both neighbours are level with the current one, as for the
    // left and right keys on a vertical column; up and right then mean the next value.
    if (code == KeyPress::upKey || code == KeyPress::rightKey)
        increment(modifiers);
    else
        decrement(modifiers);
}

void ZebToggle::updatePainterData()
{
    if (layout.valueRects.empty())
        return;
    // The clamp puts a value without a rectangle on the nearest end, where rectOf would throw.
    CanvasRect target = rectOf(std::clamp(currentIndex(), 0, static_cast<int>(layout.valueRects.size()) - 1));
    // A rectangle 20 wide leaves 20 - 4.5 = 15.5 for the knob; the size stops at 0 rather than
    // turning negative.
    if (getSpec().controlStyle == switchStyle)
        target = {target.x + switchInset, target.y + switchInset, std::max(target.width - 2.0f * switchInset, 0.0f),
                  std::max(target.height - 2.0f * switchInset, 0.0f)};
    // Slides while the value animation runs, else stands on the target.
    const SketchTransition& animation = getPainter().animations.at(valueAnimation);
    highlight = {animation.follow(highlight.x, target.x), animation.follow(highlight.y, target.y),
                 animation.follow(highlight.width, target.width), animation.follow(highlight.height, target.height)};
    togglePainter->highlight.store(highlight);

    // Held to the end of the function, so that a reader under the same lock sees the ring's fields
    // change together.
    const std::scoped_lock ringWrite(ZebFocusRing::recordLock());
    ZebFocusRing::Data& ring = *focusRingData;
    const bool raised = ring.shape != ZebFocusRing::roundedRectangle && ring.shape != ZebFocusRing::bracketOpenLeft;
    // The same growth the painter gives its outline, so both start from one rectangle.
    const float grow = getSpec().controlKind == ParameterControlKind::toggleRow ? 1.0f : 0.0f;
    ring.x = highlight.x - grow;
    ring.y = highlight.y - grow - (raised ? 1.0f : 0.0f);
    ring.width = highlight.width + 2.0f * grow;
    ring.height = highlight.height + 2.0f * grow;
    ring.cornerRadius = getSpec().cornerRadius;
    const ColourRGB& accent = getPainter().dataMover.staging.theme == 1 ? getSpec().darkColour : getSpec().lightColour;
    ring.colour = {accent.red, accent.green, accent.blue, 1.0f};
    ring.ownRectangle = true;
}
} // namespace juce
