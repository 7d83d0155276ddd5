#pragma once

#include "product/FocusTraversal.h"
#include "ui/controls/ZebControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
// Tab and Shift-Tab through the window's controls in the fixed row order of the display order,
// wrapping around and passing over rows that cannot take the focus now: advanced controls while
// the pane was closed when the traverser was made, disabled, hidden and unfocusable controls and
// controls dimmed under a modal form.
class ZebKeyboardFocusTraverser : public KeyboardFocusTraverser
{
public:
    // controls: one entry per parameter index; the window and the list outlive the traverser.
    ZebKeyboardFocusTraverser(Component& window, const std::vector<std::shared_ptr<ZebControl>>& controls,
                              bool advancedPaneOpen);

    Component* getNextComponent(Component* current) override;
    Component* getPreviousComponent(Component* current) override;
    // The window when it takes the focus.
    Component* getDefaultComponent(Component* parent) override;
    // None: when no row can take the focus, juce finds no other component to move it to either.
    std::vector<Component*> getAllComponents(Component*) override { return {}; }

    // A row above 23 fails with std::out_of_range.
    bool isRowFocusable(int row) const;

private:
    Component* step(Component* current, FocusDirection direction) const;
    ZebControl* controlOfRow(int row) const;

    Component& window;
    const std::vector<std::shared_ptr<ZebControl>>& controls;
    const bool advancedPaneOpen;
};
} // namespace juce
