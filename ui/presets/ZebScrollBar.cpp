/*
 * Converts between a scrolled range and a thumb in whole units along the bar. Range requests, page
 * clicks, drags and wheel steps all end in setVisibleRange, which constrains the wish, recomputes
 * the thumb and then emits moved. updateThumbPosition derives the thumb from both ranges and the
 * area that resized laid out, and decides together with the owner's flag whether the component
 * shows. Geometry reaches the painter through publish and the hover state through an atomic, so
 * the painter never reads the bar's own fields.
 */
#include "ui/presets/ZebScrollBar.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
// The thumb arithmetic rounds halves away from zero.
int roundedUnits(double value)
{
    return static_cast<int>(std::lround(value));
}
} // namespace

ZebScrollBar::Span constrainedSpan(ZebScrollBar::Span total, ZebScrollBar::Span wanted)
{
    const double length = wanted.length();
    // This return also keeps the clamp below valid, since its upper bound total.end - length would
    // otherwise fall under total.start. Wanting 90 to 120 in a total of 0 to 100 gives 70 to 100.
    if (total.length() <= length)
        return total;
    const double start = std::clamp(wanted.start, total.start, total.end - length);
    return {start, start + length};
}

ZebScrollBar::ZebScrollBar(bool isVertical)
    : vertical(isVertical), painter(std::make_shared<Painter>(scaffold, isVertical))
{
    setPainter(painter);
    publish();
}

ZebScrollBar::~ZebScrollBar() = default;

void ZebScrollBar::setRangeLimits(double newEnd)
{
    const Span limits{0, newEnd};
    if (totalRange == limits)
        return;
    totalRange = limits;
    setVisibleRange(visibleRange);
    // Needed even after setVisibleRange: when the visible range stays the same, that call returns
    // early, yet the thumb's share of the new total has changed.
    updateThumbPosition();
}

void ZebScrollBar::setCurrentRange(double start, double length)
{
    setVisibleRange({start, start + length});
}

void ZebScrollBar::setVisibleRange(Span wanted)
{
    const Span constrained = constrainedSpan(totalRange, wanted);
    // An unchanged range emits nothing, which ends the loop when a listener of moved sets the same
    // range again.
    if (constrained == visibleRange)
        return;
    visibleRange = constrained;
    updateThumbPosition();
    moved.emit(this, visibleRange.start);
}

void ZebScrollBar::setVisible(bool shouldBeVisible)
{
    if (shouldBeVisible == userVisibilityFlag)
        return;
    userVisibilityFlag = shouldBeVisible;
    const double visibleLength = visibleRange.length();
    // The qualified call sets the component's real visibility and leaves the owner's wish in
    // userVisibilityFlag, so a later range change can show the bar again.
    Component::setVisible(shouldBeVisible && totalRange.length() > visibleLength && visibleLength > 0);
}

int ZebScrollBar::thickness() const
{
    return std::min(getWidth(), getHeight());
}

void ZebScrollBar::resized()
{
    const int length = vertical ? getHeight() : getWidth();
    minimumThumbSize = 2 * thickness();
    // A bar 8 thick has a minimum thumb of 16, so below a length of 48 it gets an empty thumb area
    // at its middle.
    if (length < minimumThumbSize + 32)
    {
        thumbAreaStart = length / 2;
        thumbAreaSize = 0;
    }
    else
    {
        thumbAreaStart = 0;
        thumbAreaSize = length;
    }
    // updateThumbPosition publishes only when the thumb's start or length changes, but the painter
    // also needs a new area length or minimum.
    publish();
    updateThumbPosition();
}

void ZebScrollBar::updateThumbPosition()
{
    minimumThumbSize = 2 * thickness();
    const double totalLength = totalRange.length();
    const double visibleLength = visibleRange.length();
    // With an area of 200 and 100 of 1000 visible, the thumb is 20 long; a visible start of 450
    // puts it at 180 * 450 / 900 = 90.
    int size = totalLength > 0 ? roundedUnits(thumbAreaSize * visibleLength / totalLength) : thumbAreaSize;
    if (size < minimumThumbSize)
        size = std::min(minimumThumbSize, thumbAreaSize - 1);
    if (size >= thumbAreaSize)
        size = thumbAreaSize;
    int start = thumbAreaStart;
    if (totalLength > visibleLength)
        start += roundedUnits((thumbAreaSize - size) * (visibleRange.start - totalRange.start) /
                              (totalLength - visibleLength));
    Component::setVisible(totalLength > visibleLength && userVisibilityFlag && visibleLength > 0);
    if (start == thumbStart && size == thumbSize)
        return;
    thumbStart = start;
    thumbSize = size;
    publish();
    scaffold->markDirty();
}

void ZebScrollBar::publish()
{
    // The slots must stay in the order in which the painter unpacks them.
    painter->geometry.store({static_cast<float>(thumbAreaSize), static_cast<float>(thumbStart),
                             static_cast<float>(thumbSize), static_cast<float>(minimumThumbSize)});
}

int ZebScrollBar::alongBar(const MouseEvent& event) const
{
    return vertical ? event.getPosition().getY() : event.getPosition().getX();
}

void ZebScrollBar::mouseDown(const MouseEvent& event)
{
    isDraggingThumb = false;
    const int position = alongBar(event);
    dragStartMousePos = lastMousePos = position;
    dragStartRange = visibleRange.start;
    const double visibleLength = visibleRange.length();
    // A press before the thumb pages back, so 40 to 60 becomes 20 to 40; one behind it pages
    // forward, and only one on the thumb can start a drag.
    if (position < thumbStart)
        setVisibleRange({visibleRange.start - visibleLength, visibleRange.start});
    else if (position < thumbStart + thumbSize)
        isDraggingThumb = thumbSize < thumbAreaSize && minimumThumbSize < thumbAreaSize;
    else
        setVisibleRange({visibleRange.end, visibleRange.end + visibleLength});
}

void ZebScrollBar::mouseDrag(const MouseEvent& event)
{
    const int position = alongBar(event);
    if (isDraggingThumb && position != lastMousePos && thumbSize < thumbAreaSize)
    {
        const double visibleLength = visibleRange.length();
        // Measured from the press and not from the last event, so rounding does not add up. With a
        // thumb of 20 in 200 and 100 of 1000 visible, one unit of mouse travel scrolls 900 / 180 =
        // 5.
        const double start = dragStartRange + (position - dragStartMousePos) * (totalRange.length() - visibleLength) /
                                                  (thumbAreaSize - thumbSize);
        setVisibleRange({start, start + visibleLength});
    }
    lastMousePos = position;
}

void ZebScrollBar::mouseUp(const MouseEvent&)
{
    isDraggingThumb = false;
    scaffold->markDirty();
}

void ZebScrollBar::setHighlighted(bool over)
{
    painter->highlighted.store(over);
}

void ZebScrollBar::mouseMove(const MouseEvent&)
{
    setHighlighted(isMouseOver());
}

void ZebScrollBar::mouseEnter(const MouseEvent&)
{
    setHighlighted(isMouseOver());
    scaffold->markDirty();
}

void ZebScrollBar::mouseExit(const MouseEvent&)
{
    setHighlighted(isMouseOver());
    scaffold->markDirty();
}

void ZebScrollBar::mouseWheelMove(const MouseEvent&, const MouseWheelDetails& wheel)
{
    // A tiny delta still moves one whole step: 0.05 gives 0.5, raised to 1. A positive delta
    // scrolls towards the start.
    double increment = 10.0 * (vertical ? wheel.deltaY : wheel.deltaX);
    if (increment < 0)
        increment = std::min(increment, -1.0);
    else if (increment > 0)
        increment = std::max(increment, 1.0);
    const double shift = -increment * singleStepSize;
    setVisibleRange({visibleRange.start + shift, visibleRange.end + shift});
}
} // namespace juce
