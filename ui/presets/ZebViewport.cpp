/*
 * Keeps the viewed component's position, the clipping holder and the two scroll bars in agreement.
 * The position of the component is the real scroll state: bar signals, wheel events and
 * setViewPosition all move it, and its listener callback then runs updateVisibleArea, which refits
 * everything. Because fitting a bar can itself emit moved, passes nest, and a pass that finds the
 * counter changed stops and leaves the result to the newer one.
 */
#include "ui/presets/ZebViewport.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
constexpr int barThickness = 8;
constexpr double singleStep = 16;
// A wheel notch over the content: 14 single steps.
constexpr double wheelUnits = 224;

// The pixels of a wheel delta: none for 0, else at least one either way.
int wheelPixels(float delta)
{
    if (delta == 0)
        return 0;
    const double scaled = delta * wheelUnits;
    // A delta of 0.25 gives 56 pixels, while 0.001 would give 0.224 and is raised to 1.
    return static_cast<int>(std::lround(delta < 0 ? std::min(scaled, -1.0) : std::max(scaled, 1.0)));
}

bool liesWithin(Rectangle<int> bounds, int width, int height)
{
    // Touching the edges still counts as within, so content of exactly the viewport's size needs
    // no bar.
    return bounds.getX() >= 0 && bounds.getY() >= 0 && bounds.getRight() <= width && bounds.getBottom() <= height;
}
} // namespace

ZebViewport::ZebViewport()
{
    contentHolder.setVisible(true);
    // Index 0 puts the holder at the back, so the bars added below lie in front of it.
    addChildComponent(contentHolder, 0);
    contentHolder.setInterceptsMouseClicks(false, true);
    setInterceptsMouseClicks(false, true);
    setWantsKeyboardFocus(true);
    for (ZebScrollBar* bar : {&verticalScrollBar, &horizontalScrollBar})
    {
        addChildComponent(bar);
        bar->moved.connect(&ZebViewport::scrollBarMoved, this);
    }
    resized();
}

ZebViewport::~ZebViewport()
{
    // The component is shared and may outlive the viewport, so it must not keep this listener or a
    // parent that is gone.
    detachViewedComponent();
}

void ZebViewport::detachViewedComponent()
{
    if (!contentComp)
        return;
    // The listener goes first, so nothing that the removal sets off can start another pass.
    contentComp->removeComponentListener(this);
    contentHolder.removeChildComponent(contentComp.get());
    contentComp.reset();
}

void ZebViewport::setScrollBarsShown(bool vertical, bool horizontal)
{
    if (vertical == showVScrollbar && horizontal == showHScrollbar)
        return;
    showVScrollbar = vertical;
    showHScrollbar = horizontal;
    updateVisibleArea();
}

void ZebViewport::setViewedComponent(std::shared_ptr<Component> component)
{
    if (component == contentComp)
        return;
    detachViewedComponent();
    contentComp = std::move(component);
    if (contentComp)
    {
        contentComp->setVisible(true);
        contentHolder.addChildComponent(contentComp.get());
        // Placed before the listener is added, so this move starts no pass of its own; the call at
        // the end runs one for the finished state. contentComp must already be set, as the
        // position depends on its bounds.
        contentComp->setTopLeftPosition(viewportPosToCompPos(0, 0));
        // juce keeps each listener once.
        contentComp->addComponentListener(this);
    }
    updateVisibleArea();
}

Rectangle<int> ZebViewport::contentBounds() const
{
    return contentComp ? contentComp->getBoundsInParent() : Rectangle<int>();
}

void ZebViewport::updateVisibleArea()
{
    const int width = getWidth(), height = getHeight();
    const bool canShowAny = width > barThickness && height > barThickness;
    const bool canShowH = showHScrollbar && canShowAny;
    const bool canShowV = showVScrollbar && canShowAny;

    bool hWanted = false, vWanted = false;
    Rectangle<int> area(0, 0, width, height);
    // Bars are decided in two rounds, because a bar shown for one axis takes 8 from the other. In
    // a 100 by 100 viewport, content of 96 by 300 first needs only the vertical bar; the width
    // left is 92, so the second round adds the horizontal one and the area becomes 92 by 92.
    if (contentComp && !liesWithin(contentComp->getBounds(), width, height))
    {
        const Rectangle<int> bounds = contentComp->getBounds();
        hWanted = canShowH && (bounds.getX() < 0 || bounds.getRight() > width);
        vWanted = canShowV && (bounds.getY() < 0 || bounds.getBottom() > height);
        area.setSize(vWanted ? width - barThickness : width, hWanted ? height - barThickness : height);
        if (!liesWithin(bounds, area.getWidth(), area.getHeight()))
        {
            hWanted = canShowH && (hWanted || bounds.getRight() > area.getWidth());
            vWanted = canShowV && (vWanted || bounds.getBottom() > area.getHeight());
            area.setSize(vWanted ? width - barThickness : width, hWanted ? height - barThickness : height);
        }
    }
    // Must come before any call of viewportPosToCompPos, which clamps against the holder's size.
    contentHolder.setBounds(area);

    const Rectangle<int> content = contentBounds();
    // The view position is the negated content position: content at -30 is seen from 30 on.
    Point<int> visibleOrigin(-content.getX(), -content.getY());

    const unsigned pass = ++passes;
    if (!fitBar(horizontalScrollBar, {0, area.getHeight(), area.getWidth(), barThickness}, content.getWidth(),
                visibleOrigin.x, area.getWidth(), pass))
        return;
    // An axis whose bar may show but is not needed fits completely, so it goes back to 0. With the
    // bar switched off the position is kept, since setViewPosition can still scroll there.
    if (canShowH && !hWanted)
        visibleOrigin.x = 0;
    if (!fitBar(verticalScrollBar, {area.getWidth(), 0, barThickness, area.getHeight()}, content.getHeight(),
                visibleOrigin.y, area.getHeight(), pass))
        return;
    if (canShowV && !vWanted)
        visibleOrigin.y = 0;

    horizontalScrollBar.setVisible(hWanted);
    verticalScrollBar.setVisible(vWanted);

    if (contentComp)
    {
        const Point<int> wantedPosition = viewportPosToCompPos(visibleOrigin.x, visibleOrigin.y);
        if (contentComp->getPosition() != wantedPosition)
        {
            // The move comes back here through componentMovedOrResized.
            contentComp->setTopLeftPosition(wantedPosition);
            // The nested pass has already stored the newer lastVisibleArea, which the values held
            // here would overwrite.
            return;
        }
    }

    // Content shorter than the area limits the visible size: 60 wide in an area of 92 gives 60.
    // Without a component the size is 0.
    lastVisibleArea = {visibleOrigin.x, visibleOrigin.y,
                       std::min(content.getWidth() - visibleOrigin.x, area.getWidth()),
                       std::min(content.getHeight() - visibleOrigin.y, area.getHeight())};

    if (contentComp)
    {
        // The bars may have constrained the wanted start, so their ranges have the last word, one
        // axis at a time. The second call reads lastVisibleArea afresh because the first may have
        // moved the component and run a pass.
        setViewPosition(static_cast<int>(std::lround(horizontalScrollBar.getVisibleRange().start)), visibleOrigin.y);
        setViewPosition(lastVisibleArea.getX(),
                        static_cast<int>(std::lround(verticalScrollBar.getVisibleRange().start)));
    }
}

bool ZebViewport::fitBar(ZebScrollBar& bar, Rectangle<int> bounds, int contentLength, int start, int length,
                         unsigned pass)
{
    // A bar's moved signal may move the viewed component, and the move runs a whole pass of its
    // own on the new bounds (componentMovedOrResized): the calling pass's values are stale then.
    bar.setBounds(bounds);
    bar.setRangeLimits(std::max(0, contentLength));
    if (passes != pass)
        return false;
    // This call can emit moved just as the one above can, so the counter is compared after each.
    bar.setCurrentRange(start, length);
    if (passes != pass)
        return false;
    bar.setSingleStepSize(singleStep);
    return true;
}

Point<int> ZebViewport::viewportPosToCompPos(int x, int y) const
{
    const Rectangle<int> content = contentBounds();
    const int holderWidth = contentHolder.getWidth(), holderHeight = contentHolder.getHeight();
    // For content of 300 in a holder of 92, x = 250 gives max(-250, -208) = -208, the far end, and
    // a negative x gives 0. Content shorter than the holder stays at 0.
    const int px = content.getWidth() >= holderWidth ? std::max(std::min(0, -x), holderWidth - content.getWidth()) : 0;
    const int py = content.getHeight() >= holderHeight ? std::max(std::min(0, -y), holderHeight - content.getHeight())
                                                       : 0;
    // The clamped position is in the holder's space, but setTopLeftPosition takes the one before
    // the transform. At a scale of 2, -208 becomes -104.
    if (contentComp && contentComp->isTransformed())
    {
        // juce's inverse of a transform without one is the transform itself.
        const Point<float> mapped = Point<float>(static_cast<float>(px), static_cast<float>(py))
                                        .transformedBy(contentComp->getTransform().inverted());
        return {static_cast<int>(mapped.x), static_cast<int>(mapped.y)};
    }
    return {px, py};
}

void ZebViewport::setViewPosition(int x, int y)
{
    if (contentComp)
        contentComp->setTopLeftPosition(viewportPosToCompPos(x, y));
}

void ZebViewport::scrollBarMoved(ZebScrollBar* bar, double newRangeStart)
{
    // Only the axis of the bar that moved changes; the other keeps its value from the last
    // finished pass.
    const int position = static_cast<int>(std::lround(newRangeStart));
    if (bar == &horizontalScrollBar)
        setViewPosition(position, lastVisibleArea.getY());
    else if (bar == &verticalScrollBar)
        setViewPosition(lastVisibleArea.getX(), position);
}

void ZebViewport::mouseWheelMove(const MouseEvent& event, const MouseWheelDetails& wheel)
{
    const bool passOn = event.mods.isCtrlDown() || event.mods.isAltDown();
    const bool canScrollVert = verticalScrollBar.isVisible();
    const bool canScrollHorz = horizontalScrollBar.isVisible();
    if (passOn || (!canScrollVert && !canScrollHorz))
    {
        // The base implementation hands the event to the parent, so an outer component can use
        // what this viewport does not.
        Component::mouseWheelMove(event, wheel);
        return;
    }
    const int dx = wheelPixels(wheel.deltaX), dy = wheelPixels(wheel.deltaY);
    int x = lastVisibleArea.getX(), y = lastVisibleArea.getY();
    if (dx != 0 && dy != 0 && canScrollHorz && canScrollVert)
    {
        x -= dx;
        y -= dy;
    }
    else if (canScrollHorz && (dx != 0 || event.mods.isShiftDown() || !canScrollVert))
    {
        const int amount = dx != 0 ? dx : dy;
        if (amount == 0)
        {
            Component::mouseWheelMove(event, wheel);
            return;
        }
        x -= amount;
    }
    else if (canScrollVert && dy != 0)
        y -= dy;
    else
    {
        Component::mouseWheelMove(event, wheel);
        return;
    }
    // x and y may lie outside the content here; viewportPosToCompPos clamps them.
    setViewPosition(x, y);
}

void ZebViewport::resized()
{
    updateVisibleArea();
}

void ZebViewport::componentMovedOrResized(Component&, bool, bool)
{
    updateVisibleArea();
}
} // namespace juce
