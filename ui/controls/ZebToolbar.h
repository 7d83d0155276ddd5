#pragma once

#include "signals/ZebSignals.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/ZebComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>

namespace juce
{
// A bar of small item buttons along the window's bottom edge: the items of one toolbar id of the
// product's item table, built in ascending id order, placed at their table rectangles and
// rebuilt in place when the look-and-feel changes. Presses on the bar itself go to the parent.
// Message thread.
class ZebToolbar : public ZebComponent, public ZebSignals::Trackable
{
public:
    explicit ZebToolbar(std::int32_t toolbarId);
    ~ZebToolbar() override;

    // Creates the item's button when there is none yet, then applies its texts, look and tooltip.
    // An id without a table entry fails with std::out_of_range.
    void buildItem(int id);

    void lookAndFeelChanged() override;
    void resized() override;
    bool updateFrame(bool force) override;
    // The item's tooltip; "Zoom" for the window-size items until their sizes are known, empty for
    // ids without one.
    virtual String tooltipFor(int id) const;

    // Takes the pressed look off the menu items once their menu has closed.
    void clearToggleItems();
    // Enables the window-size items by the sizes offered around the current percent and names the
    // next size in their tooltips. Nothing on a toolbar without them.
    void updateWindowSizeItems(int currentPercent, int minimumWidth, int maximumWidth, int designWidth);

    // The theme's text colour at an alpha (0 to 255), or as it is.
    std::uint32_t themeText(int alpha = -1) const;

    const std::int32_t toolbarId;
    std::map<int, std::unique_ptr<ZebTextButton>> items;
};
} // namespace juce
