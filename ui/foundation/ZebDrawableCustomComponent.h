#pragma once

#include "ui/foundation/ZevDrawingElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace juce
{
// A popup-menu item that shows a vector drawing beside the item's standard drawing: drawings[0]
// while the item is not highlighted, drawings[1] while it is, 16 units from the left.
class ZebDrawableCustomComponent : public PopupMenu::CustomComponent
{
public:
    ZebDrawableCustomComponent(const PopupMenu::Item& item, std::array<ZevDrawingList, 2> drawings);

    // Needs a ZebLookAndFeel; under any other throws std::bad_cast.
    void paint(Graphics& g) override;
    // The union of the first drawing's element rectangles, right and bottom rounded up, with 16
    // more in width; 0 x 0 when no element has a rectangle.
    void getIdealSize(int& idealWidth, int& idealHeight) override;

    // A copy of the item it stands for, without its custom component.
    PopupMenu::Item item;
    std::array<ZevDrawingList, 2> drawings;
};
} // namespace juce
