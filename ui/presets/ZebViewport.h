#pragma once

#include "signals/ZebSignals.h"
#include "ui/foundation/ZebSkiaComponent.h"
#include "ui/presets/ZebScrollBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
// Shows part of a larger component through a clipping holder and scrolls it with two drawn scroll
// bars 8 thick (single step 16), the mouse wheel and moves of the view position. Draws nothing
// itself; takes no clicks itself, its children do. Message thread.
class ZebViewport : public ZebSkiaComponent, public ZebSignals::Trackable, public ComponentListener
{
public:
    ZebViewport();
    ~ZebViewport() override;

    // Which bars may show; the visible area is worked out again when either changes.
    void setScrollBarsShown(bool vertical, bool horizontal);
    // Shows the component (shared with its owner) at view position (0, 0), or nothing.
    void setViewedComponent(std::shared_ptr<Component> component);
    // Fits holder and bars to the viewport and the viewed component, moving the component back
    // where the bars' ranges say. The bars' signals re-enter it; the last pass leaves component,
    // bars and lastVisibleArea consistent.
    void updateVisibleArea();
    // Where the viewed component's top-left goes for the view position (x, y).
    Point<int> viewportPosToCompPos(int x, int y) const;
    // Moves the viewed component so that the view position is (x, y), clamped to its extent.
    void setViewPosition(int x, int y);
    // The slot of both bars' moved.
    void scrollBarMoved(ZebScrollBar* bar, double newRangeStart);

    // The part of the viewed component last shown, in its own coordinates; x and y are the view
    // position.
    Rectangle<int> getVisibleArea() const { return lastVisibleArea; }

    void mouseWheelMove(const MouseEvent& event, const MouseWheelDetails& wheel) override;
    void resized() override;
    void componentMovedOrResized(Component& component, bool wasMoved, bool wasResized) override;

    ZebScrollBar verticalScrollBar{true};
    ZebScrollBar horizontalScrollBar{false};

private:
    // The viewed component's bounds in the holder; empty without one.
    Rectangle<int> contentBounds() const;
    void detachViewedComponent();
    // Gives a bar its bounds, its range for the content's length along it, the wanted visible
    // range and its step; false when a nested pass overtook the pass that asked, which stops then.
    bool fitBar(ZebScrollBar& bar, Rectangle<int> bounds, int contentLength, int start, int length, unsigned pass);

    Component contentHolder;
    std::shared_ptr<Component> contentComp;
    Rectangle<int> lastVisibleArea;
    bool showHScrollbar = true;
    bool showVScrollbar = true;
    // Counts the passes of updateVisibleArea, so that a pass sees when a nested one overtook it.
    unsigned passes = 0;
};
} // namespace juce
