/*
 * Moves the keyboard focus through the controls in the parameters' display order. Both directions
 * go through step(), which turns the current control into a row and walks on until
 * isRowFocusable() accepts one. The pane state is the value passed at construction.
 */
#include "ui/editor/ZebKeyboardFocusTraverser.h"

#include "product/ParameterDisplayOrder.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"

namespace juce
{
namespace
{
constexpr auto rowCount = static_cast<int>(parameterCount);
} // namespace

ZebKeyboardFocusTraverser::ZebKeyboardFocusTraverser(Component& editorWindow,
                                                     const std::vector<std::shared_ptr<ZebControl>>& controlList,
                                                     bool paneOpen)
    : window(editorWindow), controls(controlList), advancedPaneOpen(paneOpen)
{
}

ZebControl* ZebKeyboardFocusTraverser::controlOfRow(int row) const
{
    // The display order maps a row to a parameter index, and the control list is indexed by
    // parameter.
    const auto parameter = static_cast<std::size_t>(parameterDisplayOrder().at(static_cast<std::size_t>(row)));
    // A list shorter than the parameters, or an empty entry, gives null, which isRowFocusable()
    // turns away.
    return parameter < controls.size() ? controls[parameter].get() : nullptr;
}

bool ZebKeyboardFocusTraverser::isRowFocusable(int row) const
{
    ZebControl* control = controlOfRow(row);
    if (control == nullptr)
        return false;
    if (!advancedPaneOpen && parameterSpecs.at(control->getParameterIndex()).pane == ParameterPane::advanced)
        return false;
    if (!control->isEnabled() || !control->isVisible() || !control->isShowing() || !control->getWantsKeyboardFocus())
        return false;
    // A control dimmed by a modal state is passed over even though it is visible and enabled.
    return !control->getPainter().dataMover.staging.modalDimmed;
}

Component* ZebKeyboardFocusTraverser::step(Component* current, FocusDirection direction) const
{
    // Null or a component that is no control leaves this null; forward then starts at row 0 and
    // backward at the last row.
    auto* control = dynamic_cast<ZebControl*>(current);
    int row = 0;
    if (control != nullptr)
        row = focusPositionAfter(parameterSpecs.at(control->getParameterIndex()).displayPosition, direction);
    else if (direction == FocusDirection::backward)
        row = rowCount - 1;

    // Coming from outside the controls, only that end row is tried, with no search beyond it.
    if (control == nullptr)
        return isRowFocusable(row) ? controlOfRow(row) : nullptr;
    // The count limits the search to rowCount rows, so it ends with null when none of them can
    // take the focus.
    for (int visited = 0; visited < rowCount; ++visited, row = focusPositionAfter(row, direction))
    {
        if (isRowFocusable(row))
            return controlOfRow(row);
    }
    return nullptr;
}

Component* ZebKeyboardFocusTraverser::getNextComponent(Component* current)
{
    return step(current, FocusDirection::forward);
}

Component* ZebKeyboardFocusTraverser::getPreviousComponent(Component* current)
{
    return step(current, FocusDirection::backward);
}

Component* ZebKeyboardFocusTraverser::getDefaultComponent(Component*)
{
    // The default is the window itself rather than a first control, or nothing when the window
    // cannot take the focus.
    return window.getWantsKeyboardFocus() && window.isEnabled() ? &window : nullptr;
}
} // namespace juce
