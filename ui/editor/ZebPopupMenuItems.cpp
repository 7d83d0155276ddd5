/*
 * Provides a menu row that hosts a component, reports a fixed ideal size to the menu and paints
 * only the highlight behind its content. A click can close the open menus after a delay, through
 * the scheduler passed to the constructor.
 */
#include "ui/editor/ZebPopupMenuItems.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Paint.h"
#include "ui/foundation/ZebSkiaDrawing.h"

#include <algorithm>

namespace juce::ZebPopupMenu
{
CustomComponent::CustomComponent(std::unique_ptr<Component> hosted, int width, int height, int dismissDelay,
                                 Scheduler schedule)
    : PopupMenu::CustomComponent(false), content(std::move(hosted)), idealWidth(width), idealHeight(height),
      dismissDelayMs(dismissDelay), scheduler(std::move(schedule))
{
    // Added by reference, so the row's unique_ptr remains the owner.
    addAndMakeVisible(*content);
}

CustomComponent::~CustomComponent()
{
    stopTimer();
}

void CustomComponent::mouseDown(const MouseEvent&)
{
    // A delay of 0 means clicks leave the menus open. The job captures nothing, so it can still
    // run after this row is destroyed.
    if (dismissDelayMs != 0)
        scheduler(dismissDelayMs, [] { PopupMenu::dismissAllActiveMenus(); });
}

void CustomComponent::paint(Graphics& g)
{
    if (!isItemHighlighted())
        return;
    const Colour highlight = findColour(PopupMenu::highlightedBackgroundColourId);
    // Two pixels less make room for the margin on both sides: a 200 by 24 row gets a 198 by 22
    // highlight at 1, 1. The lower limit of 0 keeps a tiny row from giving a negative size.
    const auto width = static_cast<float>(std::max(getWidth() - 2, 0));
    const auto height = static_cast<float>(std::max(getHeight() - 2, 0));
    drawSkiaIntoGraphics(
        g,
        [&](gfx::Canvas* canvas) {
            gfx::Paint paint;
            paint.color = highlight.getARGB();
            canvas->drawRect(gfx::Rect::MakeXYWH(1.0f, 1.0f, width, height), paint);
        },
        getLocalBounds().toFloat());
}

void CustomComponent::getIdealSize(int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void CustomComponent::refresh()
{
    repaint();
}

void CustomComponent::timerCallback()
{
    repaint();
}
} // namespace juce::ZebPopupMenu
