#pragma once

#include "signals/ZebSignals.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebRectExchange.h"
#include "ui/foundation/ZebScaffold.h"

#include <atomic>
#include <memory>

namespace juce
{
// A drawn scroll bar without buttons: a total range, the visible part of it and a rounded thumb
// that shows where that part lies. Page clicks move by one visible length without repeating, the
// thumb drags, the wheel steps; every change of the visible range is reported through moved.
// Message thread; its painter draws on the OpenGL thread.
class ZebScrollBar : public ZebComponent
{
public:
    class Painter;

    // A start and an end along the bar's axis.
    struct Span
    {
        double start = 0;
        double end = 1;

        double length() const { return end - start; }
        friend bool operator==(const Span&, const Span&) = default;
    };

    explicit ZebScrollBar(bool isVertical);
    ~ZebScrollBar() override;

    // The total range becomes (0, newEnd); the visible range is constrained into it again.
    void setRangeLimits(double newEnd);
    // Asks for the visible range (start, start + length), constrained into the total range.
    void setCurrentRange(double start, double length);
    void setSingleStepSize(double newStep) { singleStepSize = newStep; }
    // The owner's wish to show the bar; it shows only while there is something to scroll.
    void setVisible(bool shouldBeVisible) override;

    // The thumb's start and length from the ranges; shows or hides the bar and publishes a moved
    // or resized thumb to the painter.
    void updateThumbPosition();

    Span getTotalRange() const { return totalRange; }
    Span getVisibleRange() const { return visibleRange; }

    void mouseMove(const MouseEvent& event) override;
    void mouseEnter(const MouseEvent& event) override;
    void mouseExit(const MouseEvent& event) override;
    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    void mouseWheelMove(const MouseEvent& event, const MouseWheelDetails& wheel) override;
    void resized() override;

    // (this bar, the new start of the visible range), after every change of the visible range.
    ZebSignals::Signal<void(ZebScrollBar*, double)> moved;

private:
    // Stores the wanted range constrained into the total range; when that changed it, the thumb
    // follows and moved is emitted.
    void setVisibleRange(Span wanted);
    int alongBar(const MouseEvent& event) const;
    int thickness() const;
    void setHighlighted(bool over);
    void publish();

    Span totalRange;
    Span visibleRange;
    double singleStepSize = 0.1;
    double dragStartRange = 0;
    int dragStartMousePos = 0;
    int lastMousePos = 0;
    int thumbAreaStart = 0;
    int thumbAreaSize = 0;
    int thumbStart = 0;
    int thumbSize = 0;
    int minimumThumbSize = 0;
    const bool vertical;
    bool isDraggingThumb = false;
    bool userVisibilityFlag = false;

public:
    const std::shared_ptr<Painter> painter;
};

// Draws the track line and the thumb from the bar's published geometry.
class ZebScrollBar::Painter : public ZebSkiaComponent::PainterBase
{
public:
    Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold, bool isVertical)
        : vertical(isVertical), scaffold(scaffold)
    {
    }

    void paint(gfx::Canvas* canvas) override;

    const bool vertical;
    // The mouse is over the bar: the thumb is drawn a fifth of the way to white.
    std::atomic<bool> highlighted{false};
    // Whole units as one value: x the thumb area's length, y the thumb's start, width its
    // length, height the minimum thumb length.
    ZebRectExchange geometry;

private:
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};

// The range constraint: the wanted range moved (never resized) into the total range, or the whole
// total range when it is no longer than the wanted one.
ZebScrollBar::Span constrainedSpan(ZebScrollBar::Span total, ZebScrollBar::Span wanted);
} // namespace juce
