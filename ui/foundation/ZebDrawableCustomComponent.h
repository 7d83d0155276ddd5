#pragma once

#include "ui/foundation/ZevDrawingElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

namespace juce
{
// A popup-menu item that shows a vector drawing beside the item's standard drawing: drawings[0]
// while the item is not highlighted, drawings[1] while it is, 16 units from the left and centred
// on the item's height. juce sizes custom items by their ideal size alone, so a menu's standard
// item height reaches them as their minimum height.
class ZebDrawableCustomComponent : public PopupMenu::CustomComponent
{
public:
    ZebDrawableCustomComponent(const PopupMenu::Item& item, std::array<ZevDrawingList, 2> drawings,
                               int minimumHeight = 0);

    // Needs a ZebLookAndFeel; under any other throws std::bad_cast.
    void paint(Graphics& g) override;
    // The union of the first drawing's element rectangles, right and bottom rounded up, with 16
    // more in width, and at least the minimum height; 0 x the minimum when no element has a
    // rectangle.
    void getIdealSize(int& idealWidth, int& idealHeight) override;

    // A copy of the item it stands for, without its custom component.
    PopupMenu::Item item;
    std::array<ZevDrawingList, 2> drawings;
    int minimumHeight;

private:
    // The union of the first drawing's element rectangles; nothing when no element has one.
    std::optional<Rectangle<float>> drawingBounds() const;
};
} // namespace juce
