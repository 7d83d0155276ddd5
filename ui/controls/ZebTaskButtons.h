#pragma once

#include "signals/ZebSignals.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/ZebComponent.h"

#include <map>
#include <memory>

namespace juce
{
// The column of large icon buttons between the main panel and the advanced pane: the
// advanced-pane switch and the buttons for the plug-in options menu and the current settings.
// Built from the task-column entries of the product's item table. The column takes no clicks
// itself. Message thread.
class ZebTaskButtons : public ZebComponent, public ZebSignals::Trackable
{
public:
    ZebTaskButtons();
    ~ZebTaskButtons() override;

    // Makes the button of an id with a table entry (std::out_of_range without one); ids without
    // a set-up get none, and an id already present keeps its button.
    void buildButton(int id);
    // The task column's tooltip of an id; empty for the toolbar items' ids.
    static String tooltipFor(int id);

    void resized() override;
    // Updates every button; the column itself never repaints.
    bool updateFrame(bool force) override;

    std::map<int, std::unique_ptr<ZebTextButton>> items;
};
} // namespace juce
